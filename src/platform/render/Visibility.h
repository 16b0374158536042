#pragma once
#include "platform/Math.h"

namespace host {

class Scene;
class Camera;

/// The six planes of a view volume; a point p is inside when
/// dot(plane.xyz, p) + plane.w >= 0 for every plane.
struct Frustum {
    vec4 planes[6];
    static Frustum fromViewProjection(const mat4& vp);
    bool intersectsSphere(const vec3& center, float radius) const;
};

/// Step 7 of the frame: decides which mesh renderers of `scene` the main camera
/// sees (view volume, far clip and per-layer cull distances) and tells the
/// objects whose visibility changed. The renderer draws exactly those.
void updateVisibility(Scene& scene);

} // namespace host
