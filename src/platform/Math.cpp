/*
 * Converts between Euler angles and quaternions. quatToEuler reads the angles off the matrix of
 * the same y, x, z product that eulerToQuat multiplies, so the order must change in both or
 * neither.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace host {

quat eulerToQuat(const vec3& d) {
    const vec3 r = glm::radians(d);
    const quat qx = glm::angleAxis(r.x, kRight);
    const quat qy = glm::angleAxis(r.y, kUp);
    const quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

float wrapDegrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added, and must become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

vec3 quatToEuler(const quat& q) {
    // M = Ry * Rx * Rz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];  // row 1, col 2
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold z into y
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

} // namespace host
