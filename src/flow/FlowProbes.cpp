/*
 * Registers read-outs of the menus, the HUD and the pause, plus one value, the score, that can
 * also be written. The named probes capture nothing and look up what they need at each read, so
 * they keep no pointer into a scene; those that go through `withFlow` give an empty Json while no
 * manager is live. Label texts come from a dynamic source instead, which walks the live canvases
 * at each read and makes one entry per label name.
 */
#include "flow/FlowProbes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "flow/MenuFocus.h"
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "platform/Probes.h"
#include "platform/ui/Canvas.h"
#include "runner/Playermuving.h"
#include "shop/Showandhide.h"

using host::Json;

namespace {

// Runs `f` on the live manager or returns an empty Json, so the probes below need no null test of
// their own for it.
template <class F> Json withFlow(F f) {
    UImanager* ui = UImanager::uimanager.get();
    return ui ? f(*ui) : Json();
}

Json textOf(const UImanager::Label& l) { return l ? Json(l->text) : Json(); }

// Takes parents into account: a panel that is switched on under a hidden parent does not count as
// active.
bool activeIn(const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); }

// Every label on a live canvas, active or not, by object name.
void eachLabel(const std::function<void(host::GameObject&, ui::Text&)>& f) {
    // A std::function, since a lambda has no name by which to call itself. A parent is visited
    // before its children, which settles which of several labels with one name is met first.
    std::function<void(host::Transform&)> walk = [&](host::Transform& t) {
        if (ui::Text* text = t.gameObject().getComponent<ui::Text>()) f(t.gameObject(), *text);
        for (host::Transform* c : t.children()) walk(*c);
    };
    for (ui::Canvas* c : ui::Canvas::all()) walk(c->transform());
}

} // namespace

void registerFlowProbes(host::Probes& probes) {
    // Read before the adds below, because one of them registers "ui.active" itself. UImanager
    // calls this function each time one is created, and the dynamic source must not be added again
    // then.
    const bool first = !probes.has("ui.active");
    probes.add("ui.focus", [] {
        // The menu focus's object lives in the scene; a probe outlives scenes, so it is looked up.
        host::Engine* e = host::Engine::current();
        host::GameObject* o = e ? e->scene().findAny("MenuFocus") : nullptr;
        MenuFocus* f = o ? o->getComponent<MenuFocus>() : nullptr;
        host::GameObject* focused = f ? f->focused() : nullptr;
        return focused ? Json(focused->name) : Json();
    });
    probes.add("ui.active", [] {
        Json::Array names;
        auto add = [&](const host::Ref<host::GameObject>& o) {
            if (activeIn(o)) names.emplace_back(o->name);
        };
        if (UImanager* ui = UImanager::uimanager.get())
            for (auto* o : {&ui->paneloading, &ui->panelmain, &ui->panelcoin, &ui->panellost, &ui->panelseleckey,
                            &ui->newcoinmaxmung, &ui->notinapkey, &ui->panelbox, &ui->showbuyvaninthemain,
                            &ui->showsetting, &ui->shoppanel, &ui->panel_main_shop, &ui->panel_Earm_Coin})
                add(*o);
        if (Showandhide* looks = Showandhide::instance.get()) add(looks->MEnubuy);
        if (inthepanelpause* p = inthepanelpause::pauses.get()) {
            add(p->panelpause);
            add(p->showtextwhait);
        }
        std::sort(names.begin(), names.end(), [](const Json& a, const Json& b) { return a.asString() < b.asString(); });
        // std::unique drops only equal neighbours, so the sort has to come first. Two active
        // objects that share a name give one entry.
        names.erase(std::unique(names.begin(), names.end(),
                                [](const Json& a, const Json& b) { return a.asString() == b.asString(); }),
                    names.end());
        return Json(names);
    });
    if (first)
        probes.addDynamic([](Json::Members& out) {
            // Of labels sharing a name ("title"), the first one shown wins, else the first.
            std::vector<std::pair<std::string, bool>> seen;
            eachLabel([&](host::GameObject& o, ui::Text& t) {
                const std::string key = "ui.text." + o.name;
                const bool shown = o.activeInHierarchy();
                // If a hidden "title" is met first, its text is stored with the mark false; a
                // visible "title" met later replaces the text and sets the mark, and from then on
                // further ones change nothing.
                auto it = std::find_if(seen.begin(), seen.end(), [&](auto& k) { return k.first == key; });
                if (it == seen.end()) {
                    seen.emplace_back(key, shown);
                    out.emplace_back(key, Json(t.text));
                } else if (shown && !it->second) {
                    it->second = true;
                    for (auto& m : out)
                        if (m.first == key) m.second = Json(t.text);
                }
            });
        });

    probes.add("box.alowopen", [] { return withFlow([](UImanager& u) { return Json(u.alowopen); }); });
    probes.add("box.Closebox", [] { return withFlow([](UImanager& u) { return Json(u.Closebox); }); });
    probes.add("box.reward", [] { return withFlow([](UImanager& u) { return textOf(u.yourrandumitembox); }); });
    probes.add("flow.checkthedie", [] { return withFlow([](UImanager& u) { return Json(u.checkthedie); }); });
    probes.add("flow.needkey", [] { return withFlow([](UImanager& u) { return Json(u.needkey); }); });
    probes.add("flow.alowcall", [] { return withFlow([](UImanager& u) { return Json(u.alowcall); }); });
    probes.add("flow.calll", [] { return withFlow([](UImanager& u) { return Json(u.calll); }); });
    probes.add("flow.delay", [] { return withFlow([](UImanager& u) { return Json(u.delay); }); });
    probes.add("flow.coinforuplv", [] { return Json(UImanager::coinforuplv); });
    probes.add("flow.selectkey", [] { return Json(UImanager::selectkey); });
    probes.add(
        "flow.coinmuving", [] { return Json(UImanager::coinmuving); },
        [](const Json& v) {
            // The bound keeps the cast below within a 32-bit int. A fraction such as 12.5 is
            // refused, not rounded; NaN fails the whole-number test and infinity fails the bound.
            if (!v.isNumber() || v.asNumber() != std::trunc(v.asNumber()) || std::abs(v.asNumber()) > 2e9) return false;
            UImanager::coinmuving = static_cast<int>(v.asNumber());
            // The runner works the score out afresh every frame of a run, from
            // where its scoring began: that point moves so the score goes on from here.
            const float s = host::time().timeScale() + 0.3f;
            // At a time scale of 0.7, s is 1 and a unit of z is worth 3 points, so a score of 300
            // puts the starting point 300.5 / 3, about 100.2 units, behind the runner. The extra
            // half keeps rounding from ending one point short. Outside a run just the number is
            // set.
            if (Playermuving* r = Playermuving::player.get(); r && Playermuving::isplay)
                r->savethetranformcheckformuvingvoin = r->position().z - (UImanager::coinmuving + 0.5f) / (3 * s * s * s);
            return true;
        });
    probes.add("hud.score", [] { return withFlow([](UImanager& u) { return textOf(u.cointxt); }); });
    probes.add("hud.coins", [] { return withFlow([](UImanager& u) { return textOf(u.coinmain); }); });
    probes.add("hud.gettex", [] { return withFlow([](UImanager& u) { return textOf(u.gettex); }); });
    probes.add("timers", [] {
        return withFlow([](UImanager& u) {
            Json::Members running;
            const std::pair<const char*, UImanager::Bar*> bars[] = {
                {"baylongcoin", &u.timeriteambay}, {"giay", &u.timeriteamgiay}, {"hutcoin", &u.timeriteamhut},
                {"van", &u.timeriteam},            {"x2coin", &u.timeriteamx2}};
            // Goes by the bar's own switch, so a running bar under a hidden parent is still
            // listed; an unset bar is skipped.
            for (auto& [name, bar] : bars)
                if (*bar && (*bar)->gameObject().activeSelf()) running.emplace_back(name, Json((*bar)->value()));
            return Json(running);
        });
    });
    probes.add("hud.headstart", [] {
        return withFlow([](UImanager& u) {
            // An unset button counts as hidden too. Past this test, a missing or disabled Button
            // component gives "off", and `interactable` tells "ready" from "used".
            if (!activeIn(u.btnitemfly)) return Json("hidden");
            const ui::Button* b = u.btnitemfly->getComponent<ui::Button>();
            if (!b || !b->enabled()) return Json("off");
            return Json(b->interactable ? "ready" : "used");
        });
    });
    probes.add("pause.datatime", [] { return Json(inthepanelpause::datatime); });
    probes.add("pause.count", [] { return Json(Delaystart::delaysecons); });
}
