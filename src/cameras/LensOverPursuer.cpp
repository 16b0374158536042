#include "cameras/LensOverPursuer.h"

#include <algorithm>
#include <cmath>

#include "cameras/CameraProbes.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"

using host::vec2;
using host::vec3;

namespace {
// Past `width` off the sight line the pursuer's shoulder may still graze it:
// the lift it calls for fades out over this much more.
constexpr float kFade = 0.5f;
} // namespace

float LensOverPursuer::needed(const vec3& eye, const vec3& feet, const vec3& top, float width, float clearance) {
    // Over the ground: how far along the eye's line to the feet the head is,
    // and how far off that line.
    const vec2 e(eye.x, eye.z), along = vec2(feet.x, feet.z) - e, head = vec2(top.x, top.z) - e;
    const float reach = glm::length(along);
    if (reach < 1e-3f) return 0;
    const vec2 dir = along / reach;
    const float d = glm::dot(head, dir);
    if (d <= 0 || d >= reach) return 0;  // behind the eye, or beyond the runner
    const float off = std::abs(dir.x * head.y - dir.y * head.x);
    const float share = std::clamp(1 - (off - width) / kFade, 0.0f, 1.0f);
    if (share <= 0) return 0;
    // The line from an eye at height h to the feet passes the head at
    // h + (feet.y - h) * k; the eye must be high enough for that to clear it.
    const float k = d / reach;
    const float want = (top.y + clearance - feet.y * k) / (1 - k);
    return std::max(0.0f, want - eye.y) * share;
}

void LensOverPursuer::start() {
    meshes_.clear();
    if (pursuer)
        for (host::MeshRenderer* r : pursuer->getComponentsInChildren<host::MeshRenderer>(true)) meshes_.emplace_back(r);
}

float LensOverPursuer::neededOverPursuer(const vec3& eye, const vec3& feet) const {
    float most = 0;
    for (const host::Ref<host::MeshRenderer>& r : meshes_) {
        // A see-through mesh (the lamp's glow) lets the runner show through.
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy() || !r->mesh || r->mesh->seeThrough()) continue;
        const host::mat4 m = r->transform().drawnLocalToWorld();
        for (const host::Vertex& v : r->mesh->vertices)
            most = std::max(most, needed(eye, feet, vec3(m * host::vec4(v.position, 1)), width, clearance));
    }
    return most;
}

void LensOverPursuer::lateUpdate() {
    host::Transform* body = transform().parent();
    if (!body) return;
    // Whatever else places the lens (its rise clip) sets where it is without the lift.
    if (!have_ || glm::distance(transform().localPosition(), placed_) > 1e-5f) base_ = transform().localPosition();
    have_ = true;

    const host::Camera* lens = gameObject().getComponent<host::Camera>();
    Playermuving* runner = Playermuving::player.get();
    float want = 0;
    if (lens && !lens->orthographic && runner) {
        const vec3 eye = body->transformPoint(base_);
        const vec3 feet = runnerFigureCentre(*runner) - vec3(0, 1, strideBack);
        // From further back than the lift can see over, lifting would not help:
        // the lift comes in as the eye closes in, rather than all at once.
        const float need = neededOverPursuer(eye, feet);
        want = need <= maxLift ? need : std::max(0.0f, 2 * maxLift - need);
    }
    // Up at once, so that not one frame hides the runner; down slowly.
    lift_ = lens && lens->orthographic ? 0 : std::max(want, lift_ - settleRate * host::time().deltaTime());
    lift_ = std::max(lift_, 0.0f);
    placed_ = base_ + glm::inverse(body->rotation()) * vec3(0, lift_, 0);
    transform().setLocalPosition(placed_);
}
