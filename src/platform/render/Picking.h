#pragma once
// What the pointer is on in the 3D view: a ray from the camera through a
// point of the view, tested against the drawn meshes' bounds.
#include "platform/Math.h"

namespace host {

class Camera;
class GameObject;

/// A half-line in world units; `direction` has length 1.
struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};
};

/// The ray through a point of the camera's view (x, y: 0..1 from the
/// bottom-left), starting on the near plane.
Ray viewportPointToRay(const Camera& camera, vec2 viewport);

/// Where the ray first enters an axis-aligned box, in units along it; a
/// negative number when it misses (a ray starting inside enters at 0).
float rayBoxEntry(const Ray& ray, const vec3& lo, const vec3& hi);

/// The nearest object whose drawn mesh's world bounds the ray meets within
/// `maxDistance`: active and enabled renderers only, and only objects under
/// `within` (itself included) when it is given. The bounds are the mesh's box
/// carried through the object's transform, so a turned mesh counts by the box
/// around its turned box. nullptr when nothing is hit.
GameObject* pickRenderer(const Ray& ray, float maxDistance, const GameObject* within = nullptr);

} // namespace host
