#include "scene/PursuerFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "runstate/AnimParams.h"

using host::quat;
using host::vec3;

namespace scene {

namespace {
// A move this fast in one frame is a teleport of the chase, not a motion to draw.
constexpr float kTeleportSpeed = 60;
// Moving this briefly or standing this briefly does not switch the pose.
constexpr float kStillHold = 0.1f;
constexpr float kWaist = 1;        // body height above the feet that a train's side is tested at
constexpr float kLookAbove = 2;    // the ground is looked for from this far above the runner's feet
constexpr float kLookBelow = 40;
} // namespace

void PursuerFigure::lateUpdate() {
    if (!figure || !runner) return;
    const float dt = host::time().deltaTime();
    const vec3 chase = transform().position();
    const vec3 r = runner->transform().drawnPosition();
    const float runnerFeet = r.y - runnerFeetDrop;

    // Pulled close at once (a catch right after a stumble), it runs in; sent back, it goes at once.
    const float wantGap = r.z - chase.z;
    gap_ = !placed_ || wantGap >= gap_ ? wantGap : std::max(wantGap, gap_ - runInSpeed * dt);
    const float z = r.z - gap_;

    // Seen from far behind, close behind the runner it would cover it: it
    // steps aside, toward the middle of the track from an outer lane, else
    // away from the side the eye looks from, and keeps to that side.
    float wantAside = 0;
    const bool catching = animator && animator->getBool(anim::cut);
    if (const host::Camera* eye = host::Camera::main(); eye && gap_ < closeGap && !catching) {
        const vec3 e = eye->transform().position();
        const float side = aside_ > 0.01f ? 1.0f : aside_ < -0.01f ? -1.0f : r.x < -1 ? 1.0f : r.x > 1 ? -1.0f : e.x < r.x ? 1.0f : -1.0f;
        if (r.z - e.z > farEye) wantAside = side * asideDistance;
    }
    const float most = asideSpeed * dt;
    aside_ = placed_ ? aside_ + std::clamp(wantAside - aside_, -most, most) : wantAside;

    // Beside the runner's lane it stands no further out than a train there lets it.
    float x = chase.x + aside_;
    const float side = x - r.x;
    if (std::abs(side) > 1e-4f) {
        const float dir = side > 0 ? 1.0f : -1.0f;
        const vec3 from(r.x, runnerFeet + kWaist, z);
        host::RaycastHit hit;
        if (host::raycastStatic(from, from + vec3(side + dir * bodyRadius, 0, 0), &hit))
            x = r.x + dir * std::max(0.0f, hit.distance - bodyRadius);
    }

    // On the ground or roof under it, whatever height the follower is at; a jump
    // lifts it a little.
    float feet = chase.y + footLift;
    host::RaycastHit ground;
    if (host::raycastStatic(vec3(x, runnerFeet + kLookAbove, z), vec3(x, runnerFeet - kLookBelow, z), &ground))
        feet = ground.point.y;
    float wantY = feet - footLift;
    if (animator && animator->getBool(anim::jump)) wantY += std::clamp(chase.y - wantY, 0.0f, jumpRise);
    rootY_ = placed_ ? rootY_ + (wantY - rootY_) * std::min(1.0f, settleRate * dt) : wantY;

    const vec3 drawn(x, rootY_, z);
    figure->transform().setPosition(drawn);

    // Running while it moves over the ground, facing where it goes; standing, it
    // takes the chaser's own facing (the catch turns it to the runner).
    const vec3 step = drawn - last_;
    const float speed = dt > 0 ? std::hypot(step.x, step.z) / dt : 0;
    if (placed_ && dt > 0 && speed < kTeleportSpeed) {
        if (speed > movingSpeed) {
            moving_ = true;
            stillFor_ = 0;
            heading_ = glm::angleAxis(std::atan2(step.x, step.z), vec3(0, 1, 0));
        } else if ((stillFor_ += dt) >= kStillHold) {
            moving_ = false;
        }
    }
    const quat want = moving_ ? heading_ : transform().rotation();
    facing_ = placed_ ? glm::slerp(facing_, want, std::min(1.0f, turnRate * dt)) : want;
    figure->transform().setRotation(facing_);
    if (animator) animator->setBool(anim::moving, moving_);
    last_ = drawn;
    placed_ = true;
}

} // namespace scene
