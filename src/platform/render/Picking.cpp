/*
 * Finds the object under a point of the view. viewportPointToRay undoes the camera's matrices to
 * get a ray, pickRenderer boxes each candidate mesh in world space, and rayBoxEntry gives the
 * distance at which the ray enters that box. The nearest entry wins; triangles are not tested, so
 * a ray through a gap in a mesh can still hit.
 */
#include "platform/render/Picking.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace host {

Ray viewportPointToRay(const Camera& camera, vec2 viewport) {
    const mat4 inverse = glm::inverse(camera.projectionMatrix() * camera.viewMatrix());
    const vec2 ndc = viewport * 2.0f - 1.0f;
    const vec4 nearPoint = inverse * vec4(ndc, -1, 1), farPoint = inverse * vec4(ndc, 1, 1);
    const vec3 from = vec3(nearPoint) / nearPoint.w, to = vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

float rayBoxEntry(const Ray& ray, const vec3& lo, const vec3& hi) {
    // Each axis narrows the stretch of ray inside the box. Starting at 0 lets a ray from inside
    // return 0 and makes a box wholly behind miss, as its leave is negative. Along +z from z = 0,
    // a box spanning z 5 to 7 gives 5.
    float enter = 0, leave = std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a) {
        const float o = ray.origin[a], d = ray.direction[a];
        // Parallel to these two faces there is no crossing to divide for: the origin lies between
        // them or the ray misses.
        if (std::abs(d) < 1e-9f) {
            if (o < lo[a] || o > hi[a]) return -1;
            continue;
        }
        float t0 = (lo[a] - o) / d, t1 = (hi[a] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

GameObject* pickRenderer(const Ray& ray, float maxDistance, const GameObject* within) {
    GameObject* best = nullptr;
    float bestAt = maxDistance;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->mesh || !r->isActiveAndEnabled() || r->destroying()) continue;
        GameObject& o = r->gameObject();
        if (within && &o != within && !o.transform().isChildOf(within->transform())) continue;
        const mat4& m = o.transform().localToWorld();
        const vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        vec3 wlo(std::numeric_limits<float>::max()), whi(-std::numeric_limits<float>::max());
        for (int c = 0; c < 8; ++c) {
            // The bits of c pick the corner: c = 5 takes hi.x, lo.y, hi.z.
            const vec3 corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
            const vec3 w = vec3(m * vec4(corner, 1));
            wlo = glm::min(wlo, w);
            whi = glm::max(whi, w);
        }
        const float at = rayBoxEntry(ray, wlo, whi);
        if (at >= 0 && at <= bestAt) {
            best = &o;
            bestAt = at;
        }
    }
    return best;
}

} // namespace host
