#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace host {

namespace {

// How opaque a renderer that fades near the camera is drawn, 1 when it does not.
float nearFade(const host::MeshRenderer& r, const host::mat4& model, const host::vec3& eye) {
    if (r.fadeNearCamera <= 0) return 1;
    const host::vec3 centre = host::vec3(model * host::vec4(r.mesh->boundsCenter(), 1));
    const host::vec3 scale = r.transform().lossyScale();
    const float reach = r.mesh->boundsRadius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // The bounding sphere settles the far case cheaply, before the matrix inverse below is needed.
    if (glm::distance(centre, eye) - reach >= r.fadeNearCamera) return 1;
    // The nearest point of the mesh's box, measured in the world.
    const host::vec3 local = host::vec3(glm::inverse(model) * host::vec4(eye, 1));
    const host::vec3 nearest = host::vec3(model * host::vec4(glm::clamp(local, r.mesh->boundsMin(), r.mesh->boundsMax()), 1));
    // Squaring makes the fade steepen with distance: at 2 units with fadeNearCamera 4, t is 0.5
    // and the result 0.15 + 0.85 * 0.25 = 0.3625. With the eye inside the box t is 0, leaving
    // 0.15.
    const float t = std::clamp(glm::distance(nearest, eye) / r.fadeNearCamera, 0.0f, 1.0f);
    // Never quite gone: what is passed still shows faintly.
    return 0.15f + 0.85f * t * t;
}

// The renderer's far mesh while the eye is at least its far distance from
// the box around the near one, else the near one.
const host::MeshPtr& drawnMesh(const host::MeshRenderer& r, const host::mat4& model, const host::vec3& eye, float depth,
                               float reach) {
    if (!r.farMesh || r.farMesh->indices.empty()) return r.mesh;
    // The box lies inside the sphere: beyond the sphere is beyond the box.
    if (depth - reach >= r.farDistance) return r.farMesh;
    const host::vec3 local = host::vec3(glm::inverse(model) * host::vec4(eye, 1));
    const host::vec3 nearest = host::vec3(model * host::vec4(glm::clamp(local, r.mesh->boundsMin(), r.mesh->boundsMax()), 1));
    return glm::distance(nearest, eye) >= r.farDistance ? r.farMesh : r.mesh;
}

// What a caster draws into the shadow map, whose texels are too coarse for
// more than its far version shows.
const host::MeshPtr& shadowVersion(const host::MeshRenderer& r, const host::MeshPtr& drawn) {
    return r.farMesh && !r.farMesh->indices.empty() ? r.farMesh : drawn;
}

Instance instanceOf(const host::MeshRenderer& r, float alpha = 1) {
    Instance i;
    i.model = r.transform().drawnLocalToWorld();
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(i.model)));
    i.normal0 = n[0];
    i.normal1 = n[1];
    i.normal2 = n[2];
    i.color = r.color;
    i.color.w *= alpha;
    return i;
}

} // namespace

bool ShadowReach::reaches(const host::vec3& centre, float r) const {
    // There is no divide by w, so viewProj must be orthographic. The sphere's radius widens the
    // square: with radius 50 and r 5 the margin is 1.1. Depth is not tested, so a caster beyond
    // the map's depth range still counts.
    const host::vec4 p = viewProj * host::vec4(centre, 1);
    // The map's square spans -1..1 in x and y: its half side is `radius` units.
    const float margin = 1 + r / radius;
    return std::abs(p.x) <= margin && std::abs(p.y) <= margin;
}

namespace {

// The world sphere around a renderer's mesh at `model`.
float worldRadius(const host::MeshRenderer& r, const host::mat4& model) {
    // The longest axis column is the largest scale, so an unevenly stretched mesh still fits its
    // sphere.
    const float scale = std::max({glm::length(host::vec3(model[0])), glm::length(host::vec3(model[1])),
                                  glm::length(host::vec3(model[2]))});
    return r.mesh->boundsRadius() * scale;
}

bool casts(const host::MeshRenderer& r, const host::mat4& model, const ShadowReach* shadow) {
    return shadow && r.castShadows &&
           shadow->reaches(host::vec3(model * host::vec4(r.mesh->boundsCenter(), 1)), worldRadius(r, model));
}

} // namespace

void RenderQueue::build(host::Scene& scene, const host::vec3& eye, const ShadowReach* shadow) {
    opaque_.clear();
    transparent_.clear();
    batches_.clear();
    casterBatches_.clear();
    nearest_.clear();
    mergeOrder_.clear();
    instances_.clear();
    casterInstances_.clear();
    merged_.begin();
    current_ = 1 - current_;
    mergedCasterIndices_[current_].clear();
    for (const host::MeshRenderer* r : host::MeshRenderer::shown()) {
        if (!r->mesh || r->mesh->indices.empty() || r->color.w <= 0) continue;
        if (r->destroying() || !r->isActiveAndEnabled() || !r->isVisible()) continue;
        if (&r->gameObject().scene() != &scene) continue;
        const host::mat4 model = r->transform().drawnLocalToWorld();
        const host::vec3 centre = host::vec3(model * host::vec4(r->mesh->boundsCenter(), 1));
        const float fade = nearFade(*r, model, eye);
        const float depth = glm::distance(centre, eye), reach = worldRadius(*r, model);
        const host::MeshPtr& mesh = drawnMesh(*r, model, eye, depth, reach);
        const bool seeThrough = fade < 1 || r->color.w < 1 || mesh->seeThrough();
        (seeThrough ? transparent_ : opaque_).push_back({r, &mesh, depth, fade, depth + reach});
    }
    // Near to far inside each group, so that the depth test rejects what is
    // hidden before it is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
        if (*a.mesh != *b.mesh) return *a.mesh < *b.mesh;
        if (a.renderer->texture != b.renderer->texture) return a.renderer->texture < b.renderer->texture;
        return a.depth < b.depth;
    });
    // Back to front, so blending shows what lies behind.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

    // Opaque groups: instanced, or merged into one world-space mesh when they
    // are small one-offs (the joints of a figure, a single sign) that would
    // otherwise cost a draw call each.
    auto same = [](const Entry& a, const Entry& b) {
        return *a.mesh == *b.mesh && a.renderer->texture == b.renderer->texture;
    };
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t j = i + 1;
        while (j < opaque_.size() && same(opaque_[i], opaque_[j])) ++j;
        const host::MeshRenderer& first = *opaque_[i].renderer;
        const host::MeshPtr& mesh = *opaque_[i].mesh;
        const std::size_t count = j - i;
        if (!first.texture && count <= kMergeMaxInstances && count * mesh->vertices.size() <= kMergeMaxVertices) {
            for (std::size_t k = i; k < j; ++k) {
                mergeOrder_.push_back(opaque_[k]);
                const host::MeshRenderer& r = *opaque_[k].renderer;
                mergeOrder_.back().casts = casts(r, r.transform().drawnLocalToWorld(), shadow);
            }
        } else {
            batches_.push_back({mesh, first.texture, false, first.castShadows, instances_.size(), count});
            float reach = opaque_[i].far;
            for (std::size_t k = i + 1; k < j; ++k) reach = std::min(reach, opaque_[k].far);
            nearest_.push_back(reach);
            const std::size_t casterFirst = casterInstances_.size();
            for (std::size_t k = i; k < j; ++k) {
                instances_.push_back(instanceOf(*opaque_[k].renderer));
                if (casts(*opaque_[k].renderer, instances_.back().model, shadow)) casterInstances_.push_back(instances_.back());
            }
            if (casterInstances_.size() > casterFirst)
                casterBatches_.push_back({shadowVersion(first, mesh), first.texture, false, true, casterFirst,
                                          casterInstances_.size() - casterFirst});
        }
        i = j;
    }
    // The groups by the near side of their far extent: a wide piece whose
    // centre is close (the ground under the view) still goes after what stands on it.
    order_.resize(batches_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) order_[k] = k;
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return nearest_[a] < nearest_[b]; });
    sorted_.clear();
    for (std::size_t k : order_) sorted_.push_back(batches_[k]);
    batches_.swap(sorted_);
    // The merged pieces in the same order, the casters first: drawn first,
    // the platform and the figures on the ground hide it from the depth test,
    // which then skips it there instead of shading it twice; and the shadow
    // pass reads the casters' vertices as one stretch at the start.
    std::sort(mergeOrder_.begin(), mergeOrder_.end(), [](const Entry& a, const Entry& b) {
        if (a.casts != b.casts) return a.casts;
        return a.far < b.far;
    });
    auto& casters = mergedCasterIndices_[current_];
    for (const Entry& e : mergeOrder_) {
        const host::MeshRenderer& r = *e.renderer;
        merged_.add(r, **e.mesh, r.transform().drawnLocalToWorld(), merged_.drawn());
        if (e.casts && shadowVersion(r, *e.mesh) == *e.mesh) {
            const auto& indices = merged_.drawn();
            casters.insert(casters.end(), indices.end() - static_cast<std::ptrdiff_t>((*e.mesh)->indices.size()), indices.end());
        }
    }
    // The plainer versions that casters cast, after everything drawn: the
    // main pass still reads one stretch.
    for (const Entry& e : mergeOrder_) {
        const host::MeshRenderer& r = *e.renderer;
        if (e.casts && shadowVersion(r, *e.mesh) != *e.mesh)
            merged_.add(r, *shadowVersion(r, *e.mesh), r.transform().drawnLocalToWorld(), casters);
    }
    merged_.end();
    if (!merged().indices.empty()) {
        mergedInstance_ = instances_.size();
        instances_.push_back({host::mat4(1), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, host::vec4(1)});
    }
    for (const Entry& e : transparent_) {
        const host::MeshRenderer& r = *e.renderer;
        const Batch& last = batches_.empty() ? Batch{} : batches_.back();
        if (!last.transparent || last.mesh != *e.mesh || last.texture != r.texture)
            batches_.push_back({*e.mesh, r.texture, true, false, instances_.size(), 0});
        instances_.push_back(instanceOf(r, e.alpha));
        ++batches_.back().count;
    }
}

// Flips to the other mesh and clears it; the previous build stays readable at 1 - current for
// add() and end().
void RenderQueue::Merged::begin() {
    current = 1 - current;
    meshes[current].vertices.clear();
    meshes[current].indices.clear();
    pieces[current].clear();
}

void RenderQueue::Merged::add(const host::MeshRenderer& r, const host::Mesh& mesh, const host::mat4& model,
                              std::vector<std::uint32_t>& indices) {
    host::Mesh& into = meshes[current];
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    const Piece piece{&r, &mesh, model, r.color, base, static_cast<std::uint32_t>(mesh.vertices.size())};
    const std::vector<Piece>& last = pieces[1 - current];
    const auto was = std::lower_bound(last.begin(), last.end(), piece);
    if (was != last.end() && was->same(piece)) {
        const auto& from = meshes[1 - current].vertices;
        into.vertices.insert(into.vertices.end(), from.begin() + was->first, from.begin() + was->first + was->count);
    } else {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
        for (const host::Vertex& v : mesh.vertices) {
            const host::vec3 normal = n * v.normal;
            const float len = glm::length(normal);
            into.vertices.push_back({host::vec3(model * host::vec4(v.position, 1)), len > 0 ? normal / len : normal, v.uv,
                                     v.color * r.color});
        }
    }
    for (std::uint32_t index : mesh.indices) indices.push_back(base + index);
    pieces[current].push_back(piece);
}

void RenderQueue::Merged::end() {
    std::vector<Piece>& now = pieces[current];
    // Sorting the pieces leaves the vertices where they are; each piece still knows its own first.
    // Two empty builds in a row also count as unchanged.
    std::sort(now.begin(), now.end());
    const std::vector<Piece>& last = pieces[1 - current];
    unchanged = now.size() == last.size() &&
                std::equal(now.begin(), now.end(), last.begin(), [](const Piece& a, const Piece& b) { return a.same(b); });
}

} // namespace host
