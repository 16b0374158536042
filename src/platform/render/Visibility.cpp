#include "platform/render/Visibility.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace host {

Frustum Frustum::fromViewProjection(const mat4& m) {
    // Rows of the matrix combined as in Gribb and Hartmann; glm is column-major.
    auto row = [&](int r) { return vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (vec4& p : f.planes) p /= glm::length(vec3(p));
    return f;
}

bool Frustum::intersectsSphere(const vec3& c, float r) const {
    for (const vec4& p : planes)
        if (glm::dot(vec3(p), c) + p.w < -r) return false;
    return true;
}

void updateVisibility(Scene& scene) {
    Camera* cam = Camera::main();
    if (cam && &cam->gameObject().scene() != &scene) cam = nullptr;
    Frustum frustum{};
    vec3 eye{0};
    if (cam) {
        frustum = Frustum::fromViewProjection(cam->projectionMatrix() * cam->viewMatrix());
        eye = cam->transform().drawnPosition();
    }
    // Kept from frame to frame: a steady frame allocates nothing.
    thread_local std::vector<MeshRenderer*> changed;
    thread_local std::vector<Ref<MeshRenderer>> refs;
    changed.clear();
    // Only the renderers on active objects: the rest are invisible by rule.
    for (MeshRenderer* r : MeshRenderer::shown()) {
        if (&r->gameObject().scene() != &scene) continue;
        bool seen = false;
        if (cam && r->mesh) {
            const Transform& t = r->transform();
            MeshRenderer::Bounds& b = r->bounds_;
            if (b.mesh != r->mesh || b.version != t.version()) {
                // Moved or given another mesh since the last pass.
                const vec3 s = glm::abs(t.lossyScale());
                b.center = vec3(t.localToWorld() * vec4(r->mesh->boundsCenter(), 1));
                b.radius = r->mesh->boundsRadius() * std::max({s.x, s.y, s.z});
                b.mesh = r->mesh;
                b.version = t.version();
            }
            const vec3 center = b.center + t.drawnOffset();
            const float radius = b.radius;
            const float reach = cam->cullDistance(r->gameObject().layer);
            seen = glm::distance(center, eye) - radius <= reach && frustum.intersectsSphere(center, radius);
        }
        if (seen != r->visible_) {
            r->visible_ = seen;
            changed.push_back(r);
        }
    }
    // Hooks run after the walk: they may add or remove renderers.
    if (changed.empty()) return;
    refs.assign(changed.begin(), changed.end());
    changed.clear();
    for (std::size_t i = 0; i < refs.size(); ++i)
        if (MeshRenderer* r = refs[i].get()) notifyVisibility(r->gameObject(), r, r->visible_);
    refs.clear();
}

} // namespace host
