#include "intro/howtoplay.h"

#include <cmath>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

using host::vec2;
namespace wait = host::wait;

namespace {
ui::Graphic* graphicOf(const host::Ref<host::GameObject>& o) { return o ? o->getComponent<ui::Graphic>() : nullptr; }
ui::RectTransform* rectOf(const host::Ref<host::GameObject>& o) {
    return o ? o->getComponent<ui::RectTransform>() : nullptr;
}
// Screen size in whole pixels, halved as whole numbers where the hints start mid-screen.
int screenW() { return static_cast<int>(host::input().screenSize.x); }
int screenH() { return static_cast<int>(host::input().screenSize.y); }
} // namespace

/// One sweep of the right, left or up hint.
struct howtoplay::Sweep {
    vec2 from;
    float angle;
    vec2 step;
    int steps;
    bool colorAtSecondStep;  // the right hint resets its colour one step late
    const bool* next;        // the hint whose start cuts this one short, if any
};

void howtoplay::start() {
    Howtoplay = this;
    howtostyle = gameObject().findChild("stylemuving");
    if (howtostyle) howtostylerotay = howtostyle->findChild("img");
}

void howtoplay::update() {
    if (!Playermuving::isplay) {
        // The run has stopped: the panel goes, and any hint with it.
        gameObject().setActive(false);
        return;
    }
    if (!Makesupway::isnewgame) return;
    const Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    const float z = runner->position().z;
    if (z > rightAt && rightbol) {
        rightbol = false;
        startTask(right());
    }
    if (z > leftAt && Leftbol) {
        Leftbol = false;
        startTask(left());
    }
    if (z > upAt && upbol) {
        upbol = false;
        startTask(up());
    }
    if (z > downAt && downbol) {
        downbol = false;
        startTask(down());
    }
}

host::Task howtoplay::sweep(Sweep s) {
    if (!s.colorAtSecondStep) resetColor();
    place(s.from, s.angle);
    co_await wait::seconds(0.001);
    if (s.colorAtSecondStep) resetColor();
    int count = 0;
    co_await wait::seconds(0.004);
    while (true) {
        // Checked after each wait, before the move: the next hint has already
        // placed the image when this one resumes, and one more step here would
        // push it off its start.
        if (s.next && !*s.next) co_return;
        moveBy(s.step);
        setAlpha(hintAlpha() - 0.01f);
        if (++count >= s.steps) co_return;
        co_await wait::seconds(0.004);
    }
}

host::Task howtoplay::right() {
    const Sweep s{vec2(0, screenH() / 2), 0, vec2(20, 0), 70, true, &Leftbol};
    co_await sweep(s);
}

host::Task howtoplay::left() {
    const Sweep s{vec2(screenW(), screenH() / 2), 180, vec2(-20, 0), 70, false, &upbol};
    co_await sweep(s);
}

host::Task howtoplay::up() {
    const Sweep s{vec2(screenW() / 2, 0), 90, vec2(0, 20), 100, false, nullptr};
    co_await sweep(s);
}

host::Task howtoplay::down() {
    resetColor();
    place(vec2(screenW() / 2, screenH()), -90);
    int count = 0;
    setAlpha(hintAlpha() - 0.005f);
    co_await wait::seconds(0.0015);
    while (true) {
        moveBy(vec2(0, -20));
        if (++count >= 100) {
            // The last hint closes the tutorial: back to the ordinary pace.
            host::time().setTimeScale(0.8f);
            gameObject().setActive(false);
            co_return;
        }
        setAlpha(hintAlpha() - 0.005f);
        co_await wait::seconds(0.0015);
    }
}

void howtoplay::place(vec2 at, float angle) {
    if (ui::RectTransform* rt = rectOf(howtostyle)) rt->setScreenPosition(at);
    if (howtostylerotay) howtostylerotay->transform().setLocalEulerAngles(host::vec3(0, 0, angle));
}

void howtoplay::moveBy(vec2 step) {
    if (ui::RectTransform* rt = rectOf(howtostyle)) rt->setScreenPosition(rt->screenPosition() + step);
}

void howtoplay::setAlpha(float a) {
    if (ui::Graphic* g = graphicOf(howtostylerotay)) g->color.w = a;
}

void howtoplay::resetColor() {
    if (ui::Graphic* g = graphicOf(howtostylerotay)) g->color = host::vec4(1);
}

vec2 howtoplay::hintPosition() const {
    const ui::RectTransform* rt = rectOf(howtostyle);
    return rt ? rt->screenPosition() : vec2(0);
}

float howtoplay::hintAngle() const {
    if (!howtostylerotay) return 0;
    const float z = howtostylerotay->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

float howtoplay::hintAlpha() const {
    const ui::Graphic* g = graphicOf(howtostylerotay);
    return g ? g->color.w : 0;
}
