// Lane changes and the snap back onto a lane centre.
#include <algorithm>
#include <cmath>

#include "runner/Playermuving.h"
#include "runstate/Lanes.h"
#include "runstate/Manageritem.h"

using host::vec3;
namespace wait = host::wait;

namespace {
// Sideways speed is "stopped" inside this band.
bool sidewaysStopped(float vx) { return vx >= -1 && vx <= 1; }

bool onOuterLaneInFlight(float x) {
    return (Manageritem::baycoin || Manageritem::giay || Manageritem::baylongcoin) && (x == lanes::left || x == lanes::right);
}

// Vertical speed given to a lane change, by height: a small hop near the top of
// a jump, none at flight height.
float laneChangeVy(float y, float vy) {
    if (y > 3.9f && y < 4.3f) return 5;
    if (y <= 3.9f) return vy;
    return (Manageritem::baycoin || Manageritem::baylongcoin) ? 0.0f : -3.5f;
}
} // namespace

host::Task Playermuving::waitForSidewaysStop() {
    // A wait this short lasts one frame; the bound keeps a stuck body from holding the change for ever.
    for (int polls = 0; polls < 1000; ++polls) {
        co_await wait::seconds(0.0001);
        const vec3 v = velocity();
        if (sidewaysStopped(v.x) || onOuterLaneInFlight(position().x)) {
            setVelocity(vec3(0, v.y, 0));
            co_return;
        }
    }
}

void Playermuving::beginLaneChange(float vx, int style, const char* pose, const char* boardPose) {
    // A bump before this change is not one that takes it over: left up, its
    // flag would end the check at once and the move would run on past the lane.
    touchtheship = false;
    poinstart = position().x;
    if (!(Manageritem::baycoin && Manageritem::baylongcoin)) transform().translate(vec3(0, 0, 0.2f));
    const vec3 v = velocity();
    setVelocity(vec3(vx, laneChangeVy(position().y, v.y), 0));
    stylemuving = style;
    startTask(jumptoleftorright(Manageritem::van ? boardPose : pose));
    lastvectoryx = vx;
    startTask(CheckStop());
}

host::Task Playermuving::Muvingleft() {
    if (delayleftright && position().x >= lanes::right) {
        co_await wait::frame();
        co_return;
    }
    if (speedmuving <= 5) co_return;
    playSwipe();
    co_await waitForSidewaysStop();
    beginLaneChange(mainvectory, 1, "amintoright", "amintorightvan");
}

host::Task Playermuving::Muvingright() {
    if (speedmuving < 10) speedmuving = 15;
    if (delayleftright && position().x <= lanes::left) {
        co_await wait::frame();
        co_return;
    }
    if (speedmuving <= 5) co_return;
    playSwipe();
    co_await waitForSidewaysStop();
    beginLaneChange(-mainvectory, 0, "amintoleft", "amintoleftvan");
}

host::Task Playermuving::jumptoleftorright(std::string style) {
    struct Move { const char* style; const char* flag; float seconds; };
    static constexpr Move moves[] = {
        {"amintoright", "muvinftoright", 0.3f},
        {"amintoleft", "muvingtolef", 0.25f},
        {"amintorightvan", "phaitruot", 0.4f},
        {"amintoleftvan", "traitruot", 0.4f},
    };
    for (const Move& m : moves) {
        if (style != m.style) continue;
        setFlag(m.flag, true);
        co_await wait::seconds(m.seconds);
        setFlag(m.flag, false);
        co_return;
    }
}

host::Task Playermuving::CheckStop() {
    for (int polls = 0; polls < 20; ++polls) {
        // Something stopped the move early: push on.
        const float vx = velocity().x;
        if (vx > -1 && vx < 1) setVelocity(vec3(stylemuving == 1 ? mainvectory : -mainvectory, 0, 0));
        co_await wait::seconds(0.02);

        vec3 p = position();
        const float x = std::clamp(p.x, poinstart - lanes::width, poinstart + lanes::width);
        if (x != p.x) {
            p.x = x;
            setPosition(p);
        }
        if (std::fabs(p.x - poinstart) >= lanes::width) {
            setVelocity(vec3(0));
            startTask(backtotruposison());
            co_return;
        }
        if (touchtheship) {
            touchtheship = false;
            co_return;
        }
    }
    // Still not a lane away: held by a position clamp (a move outward from an outer
    // lane). Nothing in the frictionless world would ever stop it, and every later
    // lane change would wait for it; drop the sideways speed so it snaps back.
    setVelocity(vec3(0, velocity().y, 0));
    startTask(backtotruposison());
}

host::Task Playermuving::backtotruposison() {
    co_await wait::physicsStep();
    for (int steps = 0;;) {
        if (sidewaysStopped(velocity().x)) {
            vec3 p = position();
            const float x = lanes::nearest(p.x);
            if (x != p.x) {
                p.x = x;
                setPosition(p);
            }
            break;
        }
        if (++steps >= 300) break;
        co_await wait::physicsStep();
    }
    const vec3 e = transform().eulerAngles();
    if (e.x != 0 || e.y != 0 || e.z != 0) transform().setEulerAngles(vec3(0));
}
