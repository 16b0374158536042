// What shows during a run: the HUD with its timer bars, the pause panel and
// the 3-2-1 countdown.
#include <algorithm>
#include <cmath>

#include "flow/UImanager.h"
#include "flow/autoscale.h"
#include "flow/inthepanelpause.h"
#include "intro/howtoplay.h"
#include "platform/animation/Animator.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/SwipeHint.h"
#include "scene/ui/UiKit.h"
#include "platform/ui/Canvas.h"
#include "runstate/AnimParams.h"
#include "settings/LargeText.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

struct TimerRow {
    const char* panel;
    const char* bar;
    K icon;
    vec4 fill;
    UImanager::Object UImanager::*panelField;
    UImanager::Bar UImanager::*barField;
};

const TimerRow kTimerRows[] = {
    {"panelslidervan", "timeriteam", K::Board, {0.95f, 0.25f, 0.6f, 1}, &UImanager::panelslidervan, &UImanager::timeriteam},
    {"panelsliderhut", "timeriteamhut", K::Magnet, {0.95f, 0.25f, 0.2f, 1}, &UImanager::panelsliderhut, &UImanager::timeriteamhut},
    {"panelsliderx2", "timeriteamx2", K::Double, {0.2f, 0.8f, 0.35f, 1}, &UImanager::panelsliderx2, &UImanager::timeriteamx2},
    {"panelslidergiay", "timeriteamgiay", K::Sneaker, {0.3f, 0.9f, 0.4f, 1}, &UImanager::panelslidergiay, &UImanager::timeriteamgiay},
    {"panelsliderbay", "timeriteambay", K::Rocket, {0.35f, 0.6f, 1, 1}, &UImanager::panelsliderbay, &UImanager::timeriteambay},
};

// The pause panel's home button: the flow is built after the pause panel.
void goHome() {
    if (UImanager* f = UImanager::uimanager.get()) f->gotohome();
}

// The head-start button: it pulses gently while it waits for a tap, and once
// used ("clic" on its group) it shrinks away and takes no more presses.
class HeadStartLook : public host::Component {
public:
    host::Ref<host::Animator> group;
    void update() override {
        const bool used = group && group->getBool(anim::clic);
        const float dt = host::time().unscaledDeltaTime();
        shown_ = std::clamp(shown_ + (used ? -dt : dt) / 0.2f, 0.0f, 1.0f);
        t_ += dt;
        const float pulse = used ? 1 : 1 + 0.04f * std::sin(t_ * 6);
        transform().setLocalScale(host::vec3(shown_ * pulse, shown_ * pulse, 1));
        if (auto* b = gameObject().getComponent<ui::Button>()) b->interactable = !used;
    }

private:
    float shown_ = 1, t_ = 0;
};

// Where the head-start button waits: top centre between the score and the
// coins; when larger HUD text on a narrow screen leaves it no room there,
// under the max-speed gauge at the right edge instead. LargeText owns its size.
class HeadStartPlace : public host::Component {
public:
    host::Ref<ui::RectTransform> score, coins, gauge;
    vec2 top{0};  // its offset from the top centre in the normal type

    void lateUpdate() override {
        auto* rt = gameObject().getComponent<ui::RectTransform>();
        host::Transform* up = transform().parent();
        auto* parent = up ? up->gameObject().getComponent<ui::RectTransform>() : nullptr;
        ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!parent || !canvas || !score || !coins || !gauge) return;
        const LargeText* large = gameObject().getComponentInParent<LargeText>();
        const float f = large ? large->factor() : 1;
        const float scale = canvas->scaleFactor();
        const ui::Rect room = parent->screenRect();
        const float middle = room.center().x, half = rt->sizeDelta.x * scale / 2, gap = kGap * f * scale;
        if (middle - half - gap >= score->screenRect().max().x && middle + half + gap <= coins->screenRect().min.x) {
            rt->place({0.5f, 1}, rt->sizeDelta, top * f, {0.5f, 1});
            return;
        }
        const ui::Rect g = gauge->screenRect();
        rt->place({1, 0.5f}, rt->sizeDelta, {(g.max().x - room.max().x) / scale, (g.min.y - room.center().y - gap) / scale}, {1, 1});
    }

private:
    static constexpr float kGap = 16;
};

} // namespace

void buildHud(host::Scene& s, host::GameObject& canvas, UImanager& flow, inthepanelpause& pause) {
    host::GameObject& hud = element(s, canvas, "panelcoin", Fill{});
    host::GameObject& items = element(s, hud, "panelshowitem", Fill{});
    host::GameObject& score = card(s, items, "scorecard", Place{{0, 1}, {300, 118}, {24, -24}, {0, 1}}, kChip);
    flow.cointxt = &label(s, score, "cointxt", "000000", 54, Place{{0.5f, 1}, {280, 64}, {0, -6}, {0.5f, 1}});
    label(s, score, "tobest", "TO BEST", kSmall, Place{{0, 0}, {130, 40}, {16, 6}, {0, 0}}, ui::Alignment::MiddleLeft, kMuted);
    flow.gettex = &label(s, score, "gettex", "000", kSmall, Place{{1, 0}, {140, 40}, {-16, 6}, {1, 0}}, ui::Alignment::MiddleRight);

    flow.coinmain = &counter(s, items, "coinchip", "coinmain", K::Coin, Place{{1, 1}, {220, 80}, {-24 - 96 - 16, -32}, {1, 1}}, kHeading);
    flow.coinmain->text = "0000";

    host::GameObject& pauseButton = element(s, items, "BtnPause", Place{{1, 1}, {96, 96}, {-24, -24}, {1, 1}});
    button(s, pauseButton, "pause", "", K::Pause, Place{vec2(0.5f), {96, 96}}, {pause, &inthepanelpause::pause}, Look::Round);
    flow.BtnPause = &pauseButton;

    // The head-start button, top centre between the score and the coins.
    auto& group = items.addComponent<host::Animator>();
    group.declare({"clic"});
    // 200 wide: in a tall window the gap between the two is about 280.
    host::GameObject& fly = element(s, items, "btnitemfly", Place{{0.5f, 1}, {200, 96}, {0, -24}, {0.5f, 1}});
    fly.addComponent<ui::Button>(kAccent, clicking(ui::Binding<>(flow, &UImanager::ClicOnFly)), 48.0f);
    icon(s, fly, K::Rocket, Place{{0, 0.5f}, {52, 52}, {18, 0}, {0, 0.5f}});
    label(s, fly, "caption", "HEAD\nSTART", kSmall, Place{{0, 0.5f}, {110, 80}, {74, 0}, {0, 0.5f}}, ui::Alignment::MiddleCenter, kAccentInk);
    host::GameObject& badge = element(s, fly, "countbadge", Place{{1, 1}, {44, 44}, {6, 6}, {1, 1}});
    badge.addComponent<ui::Image>(kWarn, ui::ImageShape::Ellipse).raycastTarget = false;
    flow.CountItemFly = &label(s, badge, "CountItemFly", "0", kSmall, Place{vec2(0.5f), {44, 44}});
    fly.addComponent<HeadStartLook>().group = &group;
    fly.setActive(false);
    auto& flyPlace = fly.addComponent<HeadStartPlace>();
    flyPlace.top = fly.getComponent<ui::RectTransform>()->anchoredPosition;
    flow.btnitemfly = &fly;
    flow.panelshowitem = &items;

    // The running power-ups' bars, one under the other below the score.
    host::GameObject& bars = element(s, items, "timerbars", Place{{0, 1}, {300, 5 * 66}, {24, -160}, {0, 1}});
    bars.addComponent<StackDown>();
    for (const TimerRow& row : kTimerRows) {
        host::GameObject& frame = card(s, bars, row.panel, Place{{0, 1}, {300, 56}, {0, 0}, {0, 1}}, kChip);
        icon(s, frame, row.icon, Place{{0, 0.5f}, {44, 44}, {10, 0}, {0, 0.5f}});
        flow.*row.barField = &bar(s, frame, row.bar, Place{{0, 0.5f}, {220, 16}, {66, 0}, {0, 0.5f}}, row.fill);
        flow.*row.panelField = &frame;
    }

    // The max-speed meter's round gauge, at the right edge under the finger's
    // reach (src/scene/ui/MeterGauge.cpp fills it).
    flow.showslidermaxspeed = &element(s, items, "showslidermaxspeed", Place{{1, 0.5f}, {200, 200}, {-24, 0}, {1, 0.5f}});
    flyPlace.score = score.getComponent<ui::RectTransform>();
    flyPlace.coins = flow.coinmain->transform().parent()->gameObject().getComponent<ui::RectTransform>();
    flyPlace.gauge = flow.showslidermaxspeed->getComponent<ui::RectTransform>();
    // The first run's hints, over the rest of the HUD. The hint's place is set
    // in screen pixels by its component; its size keeps it a thumb's width.
    host::GameObject& tutorial = element(s, hud, "UIHowToPlay", Fill{});
    host::GameObject& hint = element(s, tutorial, "stylemuving", Place{{0, 0}, {220, 220}});
    element(s, hint, "img", Fill{}).addComponent<SwipeHint>();
    tutorial.addComponent<howtoplay>();
    tutorial.setActive(false);
    flow.UIHowToPlay = &tutorial;
    flow.panelcoin = &hud;
    pause.panelshowitem = &items;

    host::GameObject& zeros = s.createObject("autoscale");
    auto& a = zeros.addComponent<autoscale>();
    a.distance = flow.cointxt;
    a.valuecointxt = flow.coinmain;
}

void buildPausePanel(host::Scene& s, host::GameObject& canvas, inthepanelpause& pause) {
    host::GameObject& panel = backdrop(s, canvas, "panelpause");
    host::GameObject& box = card(s, panel, "pausecard", Place{vec2(0.5f), {520, 500}});
    label(s, box, "title", "PAUSED", kHeading, Place{{0.5f, 1}, {480, 64}, {0, -24}, {0.5f, 1}});
    button(s, box, "Resume", "RESUME", K::Play, Place{vec2(0.5f), {440, kButtonHeight}, {0, 90}}, {pause, &inthepanelpause::Resume}, Look::Primary);
    button(s, box, "OnenMenuSetting", "SETTINGS", K::Gear, Place{vec2(0.5f), {440, kButtonHeight}, {0, -42}},
           {pause, &inthepanelpause::OnenMenuSetting});
    button(s, box, "gotohome", "HOME", K::Home, Place{{0.5f, 0}, {440, kButtonHeight}, {0, 28}, {0.5f, 0}}, &goHome);
    pause.panelpause = &panel;
    panel.setActive(false);

    // The countdown runs on its own clip in real time: the game stands still.
    host::GameObject& count = element(s, canvas, "showtextwhait", Place{vec2(0.5f), {260, 260}});
    count.addComponent<ui::Image>(kCard, ui::ImageShape::Ellipse).raycastTarget = false;
    auto& text = label(s, count, "delaysecon", "3", 170, Place{vec2(0.5f), {260, 220}}, ui::Alignment::MiddleCenter, kAccent);
    auto& d = count.addComponent<Delaystart>();
    d.delaysecon = &text;
    auto& clip = count.addComponent<host::Animator>();
    clip.updateMode = host::AnimatorUpdateMode::Unscaled;
    clip.declare({"delay"});  // on while the pause panel's countdown runs
    Delaystart* ds = &d;
    // Each second: the count is shown and counted down, then the next is shown.
    for (float t : {1.0f, 2.0f, 3.0f}) {
        clip.events.push_back({"count", t, [ds] { ds->showdelaytext(); }});
        clip.events.push_back({"count", t + 0.001f, [ds] { ds->Getvalue(); }});
    }
    pause.showtextwhait = &count;
    pause.amindelay = &clip;
    pause.delaysecon = &text;
    count.setActive(false);
}

} // namespace scene
