#include "flow/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "flow/inthepanelpause.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "runner/Playermuving.h"

namespace {

bool named(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

ui::Rect rectOf(host::GameObject& o) {
    ui::RectTransform* rt = o.getComponent<ui::RectTransform>();
    return rt ? rt->screenRect() : ui::Rect{};
}

void press(host::GameObject& o) {
    if (ui::Button* b = o.getComponent<ui::Button>(); b && b->onClick) b->onClick();
}

// A run in progress that is not paused: the keys are the runner's.
bool running() { return Playermuving::isplay && host::time().timeScale() > 0; }

} // namespace

void MenuFocus::candidates(std::vector<host::GameObject*>& out) const {
    out.clear();
    // One reference captured: the visitor fits in the function object, no heap.
    const struct {
        std::vector<host::GameObject*>& out;
        ui::vec2 screen;
        const std::vector<std::string>& skip;
    } v{out, ui::Canvas::screenSize(), skip};
    ui::forEachElement(gameObject().scene(), [&v](host::GameObject& o, const ui::Rect& r, const ui::Rect& clip) {
        auto& [out, screen, skip] = v;
        // A full-screen backdrop hides what lies under it from the focus too.
        if (ui::Panel* p = o.getComponent<ui::Panel>();
            p && p->raycastTarget && p->enabled() && r.size.x >= screen.x * 0.98f && r.size.y >= screen.y * 0.98f)
            out.clear();
        ui::Button* b = o.getComponent<ui::Button>();
        if (!b || !b->enabled() || !b->interactable || named(skip, o.name)) return;
        if (r.intersect(clip).size.x <= 0) return;
        out.push_back(&o);
    });
    // Reading order: top to bottom, then left to right. An insertion sort:
    // stable like std::stable_sort, without its buffer on the heap every frame.
    auto before = [](host::GameObject* a, host::GameObject* b) {
        const ui::Rect ra = rectOf(*a), rb = rectOf(*b);
        if (std::abs(ra.center().y - rb.center().y) > 8) return ra.center().y > rb.center().y;
        return ra.center().x < rb.center().x;
    };
    for (std::size_t i = 1; i < out.size(); ++i) {
        host::GameObject* o = out[i];
        std::size_t j = i;
        for (; j > 0 && before(o, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = o;
    }
}

void MenuFocus::update() {
    const host::Input& in = host::input();
    if (running()) {
        if (in.pressed(host::Key::Escape))
            if (inthepanelpause* p = inthepanelpause::pauses.get()) p->pause();
        if (in.pressed(host::Key::Enter) && runButton && runButton->activeInHierarchy())
            if (ui::Button* b = runButton->getComponent<ui::Button>(); b && b->enabled() && b->interactable) press(*runButton);
        focused_ = nullptr;
        last_.clear();
        placeRing({});
        return;
    }
    candidates(buttons_);
    const std::vector<host::GameObject*>& buttons = buttons_;
    if (buttons != last_) {
        // A preferred button that has just come on screen takes the focus (a
        // panel opened over the others); else the focus stays on its button
        // while that is still there (a settings tab pressed keeps it through
        // its page change); else the first preferred one, else the first.
        host::GameObject* arrived = nullptr;
        host::GameObject* first = nullptr;
        for (const std::string& name : preferred) {
            auto it = std::find_if(buttons.begin(), buttons.end(), [&](host::GameObject* o) { return o->name == name; });
            if (it == buttons.end()) continue;
            if (!first) first = *it;
            if (std::find(last_.begin(), last_.end(), *it) == last_.end()) {
                arrived = *it;
                break;
            }
        }
        const bool stays = focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end();
        if (arrived) focused_ = arrived;
        else if (!stays) focused_ = first ? first : buttons.empty() ? nullptr : buttons.front();
        last_ = buttons;
    }
    // A click or a tap on a button takes the focus there: the frame and the
    // keys go on from what the player pressed last.
    if (in.pointer.pressed) {
        host::GameObject* hit = nullptr;
        float area = 0;
        for (host::GameObject* o : buttons) {
            ui::RectTransform* rt = o->getComponent<ui::RectTransform>();
            if (!rt || !rt->containsScreenPoint(in.pointer.position)) continue;
            const ui::Rect r = rt->screenRect();
            if (!hit || r.size.x * r.size.y < area) {
                hit = o;
                area = r.size.x * r.size.y;
            }
        }
        if (hit) focused_ = hit;
    }
    const bool sideways = !(focused_ && named(keepsLeftRight, focused_->name));
    if (in.pressed(host::Key::Left) && sideways) moveFocus({-1, 0}, buttons);
    else if (in.pressed(host::Key::Right) && sideways) moveFocus({1, 0}, buttons);
    else if (in.pressed(host::Key::Up)) moveFocus({0, 1}, buttons);
    else if (in.pressed(host::Key::Down)) moveFocus({0, -1}, buttons);
    placeRing(buttons);

    if ((in.pressed(host::Key::Enter) || in.pressed(host::Key::Space)) && focused_) {
        press(*focused_);
    } else if (in.pressed(host::Key::Escape) || in.pressed(host::Key::Back)) {
        for (const std::string& name : back) {
            auto it = std::find_if(buttons.begin(), buttons.end(), [&](host::GameObject* o) { return o->name == name; });
            if (it != buttons.end()) {
                press(**it);
                break;
            }
        }
    }
}

void MenuFocus::moveFocus(host::vec2 dir, const std::vector<host::GameObject*>& buttons) {
    if (!focused_) return;
    const ui::Rect at = rectOf(*focused_);
    const host::vec2 from = at.center();
    host::GameObject* best = nullptr;
    float bestScore = 0;
    for (host::GameObject* o : buttons) {
        if (o == focused_.get()) continue;
        const ui::Rect r = rectOf(*o);
        const host::vec2 d = r.center() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // A button in line (sharing some of this one's height for a move
        // sideways, of its width for one up or down) comes before any off to
        // the side, however near: right from a wide button in a list goes to
        // its neighbour in the row, not to a tab above. Of those in line the
        // nearest wins (down from a tab goes to its page's first row, not to
        // a button centred far below), the straighter of two as near; of
        // those off to the side, straight ahead wins over nearer but far to the side.
        const bool inLine = dir.x != 0 ? r.min.y < at.max().y && r.max().y > at.min.y
                                       : r.min.x < at.max().x && r.max().x > at.min.x;
        const float score = inLine ? along + across * 0.01f : along + 2 * across + 1e6f;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

void MenuFocus::placeRing(const std::vector<host::GameObject*>& buttons) {
    if (!ring) return;
    const bool show = focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end();
    ring->gameObject().setActive(show);
    if (!show) return;
    ui::Canvas* canvas = ring->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const ui::Rect r = rectOf(*focused_);
    const float pad = 6;
    ring->place(ui::vec2(0), r.size / scale + ui::vec2(2 * pad), r.min / scale - ui::vec2(pad), ui::vec2(0));
}

void FocusRing::draw(ui::DrawList& out, const ui::Rect& r, float scale) const {
    const float t = thickness * scale;
    out.addRect({r.min, {r.size.x, t}}, color);
    out.addRect({{r.min.x, r.max().y - t}, {r.size.x, t}}, color);
    out.addRect({r.min, {t, r.size.y}}, color);
    out.addRect({{r.max().x - t, r.min.y}, {t, r.size.y}}, color);
}
