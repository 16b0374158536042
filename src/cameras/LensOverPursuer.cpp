#include "cameras/LensOverPursuer.h"

#include <algorithm>
#include <cmath>

#include "cameras/RunnerFigure.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"

using host::vec2;
using host::vec3;

namespace {
// Past `width` off the sight line the pursuer's shoulder may still graze it:
// the lift it calls for fades out over this much more.
constexpr float kFade = 0.5f;

// A point seen from the eye over the ground: how far along the eye's line to
// the feet, and how far off it.
struct Seen {
    float along, off;
};

struct SightLine {
    vec3 eye, feet;
    vec2 dir{0};
    float reach = 0;

    SightLine(const vec3& e, const vec3& f) : eye(e), feet(f) {
        const vec2 along(f.x - e.x, f.z - e.z);
        reach = glm::length(along);
        if (reach >= 1e-3f) dir = along / reach;
    }
    // Off the line to its left (+) or right (-).
    float side(const vec3& p) const { return dir.x * (p.z - eye.z) - dir.y * (p.x - eye.x); }
    Seen seen(const vec3& p) const { return {glm::dot(vec2(p.x - eye.x, p.z - eye.z), dir), std::abs(side(p))}; }
    // The lift that a point at height `y`, seen at `s`, calls for. It grows
    // with the height and the distance along the line and shrinks off it.
    float need(float y, Seen s, float width, float clearance) const {
        if (reach < 1e-3f || s.along <= 0 || s.along >= reach) return 0;  // behind the eye, or beyond the runner
        const float share = std::clamp(1 - (s.off - width) / kFade, 0.0f, 1.0f);
        if (share <= 0) return 0;
        // The line from an eye at height h to the feet passes the point at
        // h + (feet.y - h) * k; the eye must be high enough for that to clear it.
        const float k = s.along / reach;
        const float want = (y + clearance - feet.y * k) / (1 - k);
        return std::max(0.0f, want - eye.y) * share;
    }
};

} // namespace

float LensOverPursuer::needed(const vec3& eye, const vec3& feet, const vec3& top, float width, float clearance) {
    const SightLine line(eye, feet);
    return line.need(top.y, line.seen(top), width, clearance);
}

float LensOverPursuer::neededOverPursuer(const vec3& eye, const vec3& feet) const {
    const SightLine line(eye, feet);
    float most = 0;
    for (const Looked& looked : meshes_) {
        const host::MeshRenderer* r = looked.renderer.get();
        // A see-through mesh (the lamp's glow) lets the runner show through.
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy() || !r->mesh || r->mesh->seeThrough()) continue;
        const host::mat4 m = r->transform().drawnLocalToWorld();
        // Its box first: a mesh wholly behind the eye, beyond the runner or
        // off to the side is not in the way (the pursuer fallen back).
        const vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        float first = 1e9f, last = -1e9f, left = -1e9f, right = 1e9f;
        for (int c = 0; c < 8; ++c) {
            const vec3 p(m * host::vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1));
            const float along = line.seen(p).along, side = line.side(p);
            first = std::min(first, along);
            last = std::max(last, along);
            left = std::max(left, side);
            right = std::min(right, side);
        }
        const float nearest = right > 0 ? right : left < 0 ? -left : 0;  // a box across the line has points on it
        if (last <= 0 || first >= line.reach || nearest >= width + kFade) continue;
        auto each = [&](const vec3& corner) {
            const vec3 p(m * host::vec4(corner, 1));
            most = std::max(most, line.need(p.y, line.seen(p), width, clearance));
        };
        // A mesh swapped since the start (another look) is looked at whole.
        if (looked.mesh == r->mesh)
            for (const vec3& c : looked.corners) each(c);
        else
            for (const host::Vertex& v : r->mesh->vertices) each(v.position);
    }
    return most;
}

void LensOverPursuer::start() {
    meshes_.clear();
    if (!pursuer) return;
    for (host::MeshRenderer* r : pursuer->getComponentsInChildren<host::MeshRenderer>(true)) {
        Looked looked{r, r->mesh, {}};
        if (r->mesh) {
            for (const host::Vertex& v : r->mesh->vertices) looked.corners.push_back(v.position);
            auto before = [](const vec3& a, const vec3& b) { return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z; };
            std::sort(looked.corners.begin(), looked.corners.end(), before);
            looked.corners.erase(std::unique(looked.corners.begin(), looked.corners.end()), looked.corners.end());
        }
        meshes_.push_back(std::move(looked));
    }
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
