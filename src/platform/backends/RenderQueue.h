#pragma once
// What the scene renderer draws this frame, grouped so that every renderer
// sharing a mesh and a texture becomes one instanced draw: hundreds of coins or
// sleepers cost one draw call, not hundreds. Pure data; the GL side uploads it.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace host { class Scene; class MeshRenderer; }

namespace backends {

/// Per-instance data, laid out as the vertex shader reads it.
struct Instance {
    host::mat4 model;
    host::vec3 normal0, normal1, normal2;  ///< inverse-transpose of the model's 3x3 part
    host::vec4 color;
};

/// A run of instances of one mesh drawn with one call.
struct Batch {
    host::MeshPtr mesh;
    host::TexturePtr texture;   ///< may be empty: the renderer's white texel
    bool transparent = false;   ///< blended, drawn after every opaque batch
    bool castsShadow = false;   ///< also drawn into the shadow map
    std::size_t first = 0, count = 0;  ///< range in RenderQueue::instances()
};

class RenderQueue {
public:
    /// Collects the renderers of `scene` that the visibility pass marked as
    /// seen. Opaque batches come first, grouped by mesh and texture (or merged,
    /// below); then the see-through renderers farthest from `eye` first,
    /// neighbours with the same mesh and texture sharing a batch. Renderers
    /// that fade near the camera and are close to `eye` are see-through too.
    void build(host::Scene& scene, const host::vec3& eye);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Instance>& instances() const { return instances_; }

    /// Small opaque one-offs without a texture, moved into world space and
    /// tinted by their renderer's colour, to be drawn in one call with the
    /// identity instance at `mergedInstance()`. Empty when there are none.
    const host::Mesh& merged() const { return merged_; }
    std::size_t mergedInstance() const { return mergedInstance_; }
    /// The merged one-offs that cast shadows, again, for the shadow map.
    const host::Mesh& mergedCasters() const { return mergedCasters_; }

    /// A mesh with at most this many renderers is merged if, together, they
    /// have at most kMergeMaxVertices vertices.
    static constexpr std::size_t kMergeMaxInstances = 4;
    static constexpr std::size_t kMergeMaxVertices = 6000;

private:
    struct Entry {
        const host::MeshRenderer* renderer;
        float depth;
        float alpha = 1;  // a factor on the renderer's alpha
    };
    static void merge(const host::MeshRenderer& r, host::Mesh& into);
    std::vector<Entry> opaque_, transparent_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
    host::Mesh merged_, mergedCasters_;
    std::vector<float> nearest_;  // per opaque batch, for drawing the near ones first
    std::vector<std::size_t> order_;
    std::vector<Batch> sorted_;
    std::size_t mergedInstance_ = 0;
};

} // namespace backends
