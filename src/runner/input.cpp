/*
 * Watches the pointer and the board key during a run and asks the runner for a hoverboard ride.
 * Presses are stamped with a clock summed from frame time; a short enough gap starts inthevanite,
 * which hands over to the runner one frame later, and delayclicagain resets the tap state after a
 * second. Whether a board is in stock is decided by the runner, not here. Swipe and Getstopmose
 * work apart from this, turning pointer movement into one movement command.
 */
#include "runner/input.h"

#include <cmath>

#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"

namespace wait = host::wait;

namespace {
constexpr float kDoubleTapSeconds = 0.2f;
}

void input::start() {
    delaytimerforitemvan = 0;
    alow = alow1 = 0;
    checkgetmosechange = 0;
}

void input::update() {
    Playermuving* p = Playermuving::player.get();
    if (!p || !Playermuving::isplay || Manageritem::van) return;
    const float dt = host::time().deltaTime();
    delaytimerforitemvan += dt;
    const host::vec3 pos = p->position();
    // The clock has already advanced, so time spent in these states still counts towards the gap
    // between taps. A frame time of 0 means time stands still, and presses are then ignored.
    if (Manageritem::van || Manageritem::baycoin || pos.y >= 11 || pos.z <= -2 || !UImanager::getvan || dt == 0) return;

    const host::Input& in = host::input();
    // The key or button asks just as the double tap does, for players without a pointer.
    if (in.pressed(host::Key::Board)) startTask(inthevanite());
    if (in.pointer.pressed && alow == 0) {
        alow = 1;
        lasttimer = delaytimerforitemvan;
    }
    if (in.pointer.released && alow1 == 0) alow1 = 1;
    if (in.pointer.pressed && alow == 1 && alow1 == 1) {
        secontme = delaytimerforitemvan;
        // A first press at 3.10 and a second at 3.25 are 0.15 s apart and start the ride; a second
        // at 3.40 does not.
        if (secontme - lasttimer <= kDoubleTapSeconds && !Manageritem::baycoin) startTask(inthevanite());
        // Every press until the reset is measured against the same first press.
        startTask(delayclicagain());
    }
}

host::Task input::inthevanite() {
    co_await wait::frame();
    // Looked up after the wait, since the runner may be gone by then.
    if (Playermuving* p = Playermuving::player.get()) p->startTask(p->delayfordestroiitemmain());
}

host::Task input::delayclicagain() {
    co_await wait::seconds(1);
    alow = 0;
    alow1 = 0;
}

void input::Swipe() {
    const host::Input& in = host::input();
    const int h = static_cast<int>(in.screenSize.y);
    const float y = in.pointer.position.y;
    // Accepts the middle three quarters of the screen height: with 800 pixels, y must lie between
    // 100 and 700.
    if (!(y > static_cast<float>(h - (h / 8) * 7) && y < static_cast<float>(h - h / 8))) return;
    if (in.pointer.pressed && checkgetmosechange == 0) {
        firstPressPos = in.pointer.position;
        checkgetmosechange = 1;
    } else if (checkgetmosechange != 1) {
        return;
    }
    startTask(Getstopmose());
}

host::Task input::Getstopmose() {
    const host::vec2 pointer = host::input().pointer.position;
    Playermuving* p = Playermuving::player.get();
    // An unmoved pointer would give a zero vector, which cannot be normalized.
    if (p && pointer != firstPressPos) {
        secondPressPos = pointer;
        currentSwipe = glm::normalize(secondPressPos - firstPressPos);
        const float x = currentSwipe.x, y = currentSwipe.y;
        // A diagonal such as (0.7, 0.7) fits no branch, so checkgetmosechange stays 1 and the next
        // call of Swipe measures again from the same first position.
        if (y > 0 && x > -0.5f && x < 0.5f) {
            p->Jump();
            checkgetmosechange = 0;
        } else if (y < 0 && x > -0.5f && x < 0.5f) {
            p->startTask(p->Muvingdow());
            checkgetmosechange = 0;
        } else if (x < 0 && y > -0.5f && y < 0.5f) {
            p->startTask(p->Muvingright());
            checkgetmosechange = 0;
        } else if (x > 0 && y > -0.5f && y < 0.5f) {
            p->startTask(p->Muvingleft());
            checkgetmosechange = 0;
        }
    }
    co_await wait::seconds(0.005);
}
