#include "track/Chekdestroi.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"

using host::vec3;

namespace {
constexpr float kSpin = 150;         // degrees per second about the coin's y axis
constexpr float kPullAhead = 7;      // the magnet reaches coins at most this far ahead
constexpr float kPullReach = 9;      // and this close
constexpr float kLongFlightGrowth = 1.3f;
constexpr float kRestSpeed = 10;
// The growth during a long flight is per frame, paused frames too. Past this a
// pulled coin leaves the reach in one frame anyway; the cap keeps it finite.
constexpr float kMaxSpeed = 1000;
} // namespace

void Chekdestroi::start() {
    if (gameObject().tag != tags::coin) return;
    coin = gameObject().findChild("Coincon");
    startTask(startSpinning());
}

host::Task Chekdestroi::startSpinning() {
    // A random start, so the coins do not spin in step.
    co_await host::wait::seconds(host::looksRandom().value(0, 1));
    rotaychidcoi = true;
}

void Chekdestroi::update() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    host::GameObject& self = gameObject();
    if (self.tag != tags::coin) return;
    const vec3 at = transform().position();
    const vec3 r = runner->transform().position();
    const bool longEnd = self.name == names::coinendtem2;
    const bool jetpackEnd = self.name == names::coinend;
    // A flight ends where its marker is, even if the runner flew past its box.
    if ((longEnd || jetpackEnd) && at.z < r.z) {
        runner->startTask(longEnd ? runner->exitdelaydestroiitemlong() : runner->exitdelaydestroiitem());
        self.setActive(false);
        return;
    }
    if (Manageritem::hutcoin && !longEnd && !jetpackEnd && at.z <= r.z + kPullAhead &&
        glm::distance(at, r) < kPullReach)
        pull(r);
    if (rotaychidcoi && coin) coin->transform().rotate(vec3(0, kSpin * host::time().deltaTime(), 0));
}

void Chekdestroi::pull(const vec3& target) {
    // During a long flight the pull grows every frame and keeps what it grew
    // until the coin is pulled outside one.
    speed = Manageritem::baylongcoin ? std::min(speed * kLongFlightGrowth, kMaxSpeed) : kRestSpeed;
    const float step = speed * host::time().deltaTime();
    const vec3 at = transform().position();
    vec3 move(0);
    // Forward to a runner that has passed it is faster than back toward one still coming.
    if (at.z < target.z) move.z = 4 * step;
    else if (at.z > target.z) move.z = -2 * step;
    if (at.x < target.x) move.x = step;
    else if (at.x > target.x) move.x = -step;
    if (at.y < target.y) move.y = step;
    else if (at.y > target.y) move.y = -step;
    transform().translate(move);
}
