#pragma once
// What the scene renderer draws this frame, grouped so that every renderer
// sharing a mesh and a texture becomes one instanced draw: hundreds of coins or
// sleepers cost one draw call, not hundreds. Pure data; the GL side uploads it.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace host { class Scene; class MeshRenderer; }

namespace host {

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

/// The square of ground the sun's shadow map covers, as the sun sees it.
struct ShadowReach {
    host::mat4 viewProj{1};  ///< world to the map: x and y within -1..1 inside it
    float radius = 1;        ///< half the square's side, units
    /// A sphere (world centre and radius) lies over some part of the map.
    bool reaches(const host::vec3& centre, float r) const;
};

class RenderQueue {
public:
    /// Collects the renderers of `scene` that the visibility pass marked as
    /// seen. Opaque batches come first, grouped by mesh and texture (or merged,
    /// below), nearest first as measured to the far side of their bounds, so
    /// that what stands on a wide ground is drawn before the ground; then the
    /// see-through renderers farthest from `eye` first,
    /// neighbours with the same mesh and texture sharing a batch. Renderers
    /// that fade near the camera and are close to `eye` are see-through too.
    /// A renderer far enough from `eye` is drawn with its far mesh, which then
    /// batches with the other renderers drawing that mesh.
    /// With `shadow`, the casters over its square are listed for the shadow
    /// map (casterBatches, mergedCasterIndices); without, none are.
    void build(host::Scene& scene, const host::vec3& eye, const ShadowReach* shadow = nullptr);

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Instance>& instances() const { return instances_; }

    /// Small opaque one-offs without a texture, moved into world space and
    /// tinted by their renderer's colour, to be drawn in one call with the
    /// identity instance at `mergedInstance()`. Empty when there are none.
    const host::Mesh& merged() const { return merged_.mesh(); }
    std::size_t mergedInstance() const { return mergedInstance_; }
    /// The triangles of the merged one-offs that cast shadows over the shadow
    /// map's square, as indices into merged().vertices: the shadow pass draws
    /// from the same vertices. A caster with a far mesh casts that, its
    /// vertices after all that merged() draws.
    const std::vector<std::uint32_t>& mergedCasterIndices() const { return mergedCasterIndices_[current_]; }
    /// The merged mesh holds what it held after the last build (perhaps in
    /// another order), and the same pieces cast: what was uploaded for them
    /// may be drawn again.
    bool mergedUnchanged() const { return merged_.unchanged && mergedCasterIndices_[0] == mergedCasterIndices_[1]; }

    /// The opaque instanced batches that cast shadows, each holding only its
    /// instances over the shadow map's square, ranges in casterInstances().
    const std::vector<Batch>& casterBatches() const { return casterBatches_; }
    const std::vector<Instance>& casterInstances() const { return casterInstances_; }

    /// A mesh with at most this many renderers is merged if, together, they
    /// have at most kMergeMaxVertices vertices.
    static constexpr std::size_t kMergeMaxInstances = 4;
    static constexpr std::size_t kMergeMaxVertices = 6000;

private:
    struct Entry {
        const host::MeshRenderer* renderer;
        const host::MeshPtr* mesh;  // the one drawn: its own or its far mesh
        float depth;
        float alpha = 1;  // a factor on the renderer's alpha
        float far = 0;    // the distance from the eye to the far side of its bounds
        bool casts = false;  // into the shadow map, when merged
    };
    /// A merged mesh built afresh each frame from the renderers' pieces; a
    /// piece whose renderer, mesh, pose and colour are as in the last build is
    /// copied from it instead of being moved into the world again.
    struct Merged {
        struct Piece {
            const host::MeshRenderer* renderer;
            const host::Mesh* mesh;
            host::mat4 model;
            host::vec4 color;
            std::uint32_t first, count;  // vertex range
            bool operator<(const Piece& o) const { return renderer != o.renderer ? renderer < o.renderer : mesh < o.mesh; }
            bool same(const Piece& o) const {
                return renderer == o.renderer && mesh == o.mesh && model == o.model && color == o.color;
            }
        };
        host::Mesh meshes[2];
        std::vector<Piece> pieces[2];  // the last build's sorted by renderer
        int current = 0;
        bool unchanged = false;
        const host::Mesh& mesh() const { return meshes[current]; }
        void begin();
        /// Moves a piece into the world; its triangles go into `indices`
        /// (drawn(), or the shadow map's list alone).
        void add(const host::MeshRenderer& r, const host::Mesh& mesh, const host::mat4& model, std::vector<std::uint32_t>& indices);
        std::vector<std::uint32_t>& drawn() { return meshes[current].indices; }
        void end();
    };
    std::vector<Entry> opaque_, transparent_;
    std::vector<Batch> batches_, casterBatches_;
    std::vector<Instance> instances_, casterInstances_;
    Merged merged_;
    std::vector<std::uint32_t> mergedCasterIndices_[2];  // this build's and the last
    int current_ = 0;
    std::vector<float> nearest_;  // per opaque batch, for drawing the near ones first
    std::vector<Entry> mergeOrder_;
    std::vector<std::size_t> order_;
    std::vector<Batch> sorted_;
    std::size_t mergedInstance_ = 0;
};

} // namespace host
