/*
 * Builds the draw list for one scene and one eye position. Renderers that can be seen are split
 * into opaque and see-through entries, each list is sorted, and runs with the same mesh and
 * texture become batches. A batch refers to its instances by range, so both arrays must be filled
 * in step.
 */
#include "platform/backends/RenderQueue.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace backends {

namespace {

Instance instanceOf(const host::MeshRenderer& r) {
    Instance i;
    i.model = r.transform().localToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // multiplies a normal's x by 0.5.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(i.model)));
    i.normal0 = n[0];
    i.normal1 = n[1];
    i.normal2 = n[2];
    i.color = r.color;
    return i;
}

} // namespace

void RenderQueue::build(host::Scene& scene, const host::vec3& eye) {
    opaque_.clear();
    transparent_.clear();
    batches_.clear();
    instances_.clear();
    for (const host::MeshRenderer* r : host::MeshRenderer::all()) {
        if (!r->mesh || r->mesh->indices.empty() || r->color.w <= 0) continue;
        if (r->destroying() || !r->isActiveAndEnabled() || !r->isVisible()) continue;
        if (&r->gameObject().scene() != &scene) continue;
        if (r->color.w < 1) {
            // Depth is measured from the centre of the mesh's bounds, not from the object's
            // origin.
            const host::vec3 centre = host::vec3(r->transform().localToWorld() * host::vec4(r->mesh->boundsCenter(), 1));
            transparent_.push_back({r, glm::distance(centre, eye)});
        } else {
            opaque_.push_back({r, 0});
        }
    }
    // Comparing pointers gives no meaningful order, but it puts equal meshes, and within them
    // equal textures, side by side.
    std::sort(opaque_.begin(), opaque_.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
        return a.renderer->texture < b.renderer->texture;
    });
    // Back to front, so blending shows what lies behind.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

    auto emit = [&](const std::vector<Entry>& entries, bool transparent) {
        for (const Entry& e : entries) {
            const host::MeshRenderer& r = *e.renderer;
            // Only the last batch can grow. Opaque meshes A, A, B give A with first 0 and count 2,
            // then B with first 2 and count 1. The transparent test stops a see-through entry from
            // joining the last opaque batch.
            if (batches_.empty() || batches_.back().transparent != transparent ||
                batches_.back().mesh != r.mesh || batches_.back().texture != r.texture) {
                batches_.push_back({r.mesh, r.texture, transparent, instances_.size(), 0});
            }
            instances_.push_back(instanceOf(r));
            ++batches_.back().count;
        }
    };
    emit(opaque_, false);
    emit(transparent_, true);
}

} // namespace backends
