#pragma once
// World maths. Left-handed world: +x right, +y up, +z forward. The standard
// rotation formulas already give a yaw of +90 degrees turning +z into +x, so
// glm is used as it is; only the renderer flips z for GL.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat4;

/// Rotation from Euler angles in degrees, applied about the world axes in the
/// order z, then x, then y.
quat eulerToQuat(const vec3& degrees);
/// Euler angles in degrees, each in [0, 360), for the same convention.
vec3 quatToEuler(const quat& q);

/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float deg);

inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kRight{1, 0, 0};

} // namespace host
