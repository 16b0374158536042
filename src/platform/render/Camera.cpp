/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and
 * picks the main camera. A world point goes through viewMatrix, then projectionMatrix;
 * worldToViewportPoint applies both and divides by w. Nothing is cached, so each call reflects the
 * transform, fields and screen size of that moment. Each construction takes a serial from one
 * shared counter, which main() uses to break ties.
 */
#include "platform/render/Camera.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace host {

namespace {
std::uint64_t nextSerial = 0;
}

Camera::Camera() : serial_(nextSerial++) {}
// Copied field by field because a clone needs a serial of its own; a new public field must be
// added here too, or clones get its default.
Camera::Camera(const Camera& o) : Component(o), Registered<Camera>(o), serial_(nextSerial++) {
    fieldOfView = o.fieldOfView;
    nearClipPlane = o.nearClipPlane;
    farClipPlane = o.farClipPlane;
    orthographic = o.orthographic;
    orthographicSize = o.orthographicSize;
    layerCullDistances = o.layerCullDistances;
    backgroundColor = o.backgroundColor;
    aspectOverride = o.aspectOverride;
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    if (Engine* e = Engine::current()) {
        const vec2 s = e->input().screenSize;
        if (s.x > 0 && s.y > 0) return s.x / s.y;
    }
    return 16.0f / 9.0f;
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= 32) return farClipPlane;
    const float d = layerCullDistances[static_cast<std::size_t>(layer)];
    return d > 0 ? std::min(d, farClipPlane) : farClipPlane;
}

mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Rotation and position only: a scaled camera object does not stretch the view.
    const mat4 world = glm::translate(mat4(1), t.drawnPosition()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

mat4 Camera::projectionMatrix() const {
    // The world and camera space are left-handed like GL's clip space, so the
    // left-handed projections map +z ahead to depth without mirroring.
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize, w = h * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

vec3 Camera::worldToViewportPoint(const vec3& world) const {
    const vec4 cam = viewMatrix() * vec4(world, 1);
    const vec4 clip = projectionMatrix() * cam;
    // On the camera's own plane a perspective w is 0, so the centre of the view stands in for the
    // divide. Behind the camera w is negative and x and y come out mirrored: check z first.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, cam.z};
    const vec2 ndc = vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cam.z};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : all()) {
        if (!c->isActiveAndEnabled() || c->destroying()) continue;
        const bool tagged = c->gameObject().compareTag("MainCamera");
        // A tagged camera beats an untagged one; between equals the lower serial wins, since all()
        // has no fixed order.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->serial_ < best->serial_)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

} // namespace host
