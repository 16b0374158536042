/*
 * Places its object a set distance behind the target, easing x and y while z is exact, so a change
 * of `distance` shows in full on the next update.
 */
#include "cameras/folow.h"

#include <algorithm>

using host::vec3;

// `distance` is class-wide, so one follower starting resets it for them all.
void folow::start() { distance = 20; }

void folow::lateUpdate() {
    if (!target) return;
    // Drawn, not physics, pose: the follower is seen beside the runner.
    const vec3 goal = target->transform().drawnPosition();
    const vec3 own = transform().position();
    const float dt = host::time().deltaTime();
    // Capped at 1, a long frame lands on the goal instead of passing it: 2 * 0.6 s would give 1.2.
    const float ty = std::clamp(heightDamping * dt, 0.0f, 1.0f);
    const float tx = std::clamp(heightDamping1 * dt, 0.0f, 1.0f);
    const float y = own.y + (goal.y + height - own.y) * ty;
    const float x = own.x + (goal.x + height1 - own.x) * tx;
    transform().setPosition(vec3(x, std::clamp(y, minY, maxY), goal.z - distance));
}
