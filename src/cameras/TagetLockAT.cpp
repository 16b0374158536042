/*
 * Moves the aim point after the runner, easing x and y but taking z exactly, so the aim has no lag
 * along the track.
 */
#include "cameras/TagetLockAT.h"

#include <algorithm>

using host::vec3;

void TagetLockAT::lateUpdate() {
    if (!TAGETPLAYER) return;
    const vec3 goal = TAGETPLAYER->transform().drawnPosition();
    const vec3 own = transform().position();
    const float dt = host::time().deltaTime();
    const float y = own.y + (goal.y + height - own.y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const float x = own.x + (goal.x + height1 - own.x) * std::clamp(heightDamping1 * dt, 0.0f, 1.0f);
    // The clamped height is what the next frame eases from, so no excess builds up beyond the
    // band.
    transform().setPosition(vec3(x, std::clamp(y, minY, maxY), goal.z));
}
