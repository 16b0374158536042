/*
 * Each frame turns the wanted viewport heights into tilt angles, eases the stored tilt toward the
 * one nearest level, then applies the hard limits undamped.
 */
#include "cameras/LensFraming.h"

#include <algorithm>
#include <cmath>

#include "cameras/RunnerFigure.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"

using host::vec3;

namespace {
constexpr float kDegrees = 57.2957795f;
float damp(float from, float to, float rate) {
    // The clamp stops a long frame overshooting: rate 3 over 0.5 s gives 1.5, cut to 1, which
    // lands on `to`.
    return from + (to - from) * std::clamp(rate * host::time().deltaTime(), 0.0f, 1.0f);
}
} // namespace

void LensFraming::lateUpdate() {
    host::Camera* lens = gameObject().getComponent<host::Camera>();
    Playermuving* runner = Playermuving::player.get();
    const host::Transform* body = transform().parent();
    float goal = 0;
    float low = -maxTilt, high = maxTilt;
    if (lens && runner && body && !lens->orthographic) {
        // Where the figure is seen from the lens as the body aims it, untilted.
        const vec3 d = glm::inverse(body->rotation()) * (runnerFigureCentre(*runner) - transform().position());
        if (d.z > 0.5f) {
            const float seen = std::atan2(d.y, d.z) * kDegrees;
            const float half = std::tan(lens->fieldOfView * 0.5f / kDegrees);
            // Tilt that shows the figure at viewport height v; a higher v needs less tilt. With
            // seen 10 and a 60 degree view, 0.42 gives about 15.3 and 0.22 about 27.9, so goal is
            // 15.3.
            auto at = [&](float v) { return seen - std::atan((2 * v - 1) * half) * kDegrees; };
            goal = std::clamp(0.0f, at(highest), at(lowest));
            low = std::max(low, at(hardHighest));
            high = std::min(high, at(hardLowest));
        }
    }
    tilt_ = damp(tilt_, goal, rate);
    // The limits cross when the figure needs more than maxTilt, and std::clamp requires low <=
    // high.
    if (low <= high) tilt_ = std::clamp(tilt_, low, high);
    tilt_ = std::clamp(tilt_, -maxTilt, maxTilt);
    transform().setLocalRotation(host::eulerToQuat(vec3(-tilt_, 0, 0)));
}
