#include "track/Shipmuving.h"

#include "platform/GameObject.h"
#include "runner/Playermuving.h"

using host::vec3;

namespace {
constexpr float kRollSpeed = 10;     // units per second toward the runner
constexpr float kSeesRunner = 50;    // the runner this close before the train sets it rolling
constexpr float kStillRolling = 80;  // and it rolls on until the runner is this far past
constexpr float kMinRunnerSpeed = 10;
constexpr float kLongestRoll = 45;
constexpr float kBackAfter = 78;     // the runner well past: back in place for the next placement
} // namespace

void Shipmuving::start() { con = gameObject().findChild("tauchetdi"); }

void Shipmuving::update() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner || !Playermuving::isplay || !con) return;
    const vec3 home = transform().position();
    const float t = home.z;
    const float r = runner->transform().position().z;
    if (r > t - kSeesRunner && r < t + kStillRolling && Playermuving::speedmuving > kMinRunnerSpeed)
        con->transform().translate(vec3(0, 0, -kRollSpeed * host::time().deltaTime()));
    if (glm::distance(home, con->transform().position()) > kLongestRoll || (r > t + kBackAfter && r < t + kStillRolling))
        con->transform().setPosition(home);
}
