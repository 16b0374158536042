#pragma once
// Draws the scene from the main camera: every visible mesh renderer as
// instanced batches with the sky gradient behind them, lit by the first
// directional light plus ambient, fading into the horizon colour with distance.
// Renderers that cast shadows are drawn into a shadow map of the ground
// around the camera's target first.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/render/RenderQueue.h"
#include "platform/backends/StreamBuffer.h"

namespace host { class Scene; class Camera; }

namespace backends {

// The draw lists are built by the host; this backend only draws them.
using host::Batch;
using host::Instance;
using host::RenderQueue;
using host::ShadowReach;

class SceneRenderer {
public:
    /// Needs a current GL ES 3 context; throws std::runtime_error if its
    /// shaders do not build.
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears the drawable (`size` pixels) and draws `scene`; returns the
    /// number of draw calls made.
    int draw(host::Scene& scene, host::vec2 size);

    bool drawShadows = true;  ///< false: no shadow pass, and nothing looks one up
    GLuint target = 0;        ///< the framebuffer drawn into (0: the window's)
    /// Called just after the clear with the size drawn at, before anything of
    /// the scene: what it leaves in the depth buffer hides the scene there.
    /// Returns the draw calls it made.
    std::function<int(host::vec2)> afterClear;

private:
    struct GpuMesh {
        std::weak_ptr<const host::Mesh> source;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const host::Texture> source;
        GLuint name = 0;
    };
    GpuMesh& meshFor(const host::MeshPtr& m);
    GLuint textureFor(const host::TexturePtr& t);
    void dropExpired();
    int drawSky(const host::Camera& cam, const host::vec3& top, const host::vec3& horizon);

    RenderQueue queue_;
    std::unordered_map<const host::Mesh*, GpuMesh> meshes_;
    std::unordered_map<const host::Texture*, GpuTexture> textures_;
    /// The mesh programs by [shadows * 2 + textured], linked on first use.
    GLuint meshProgram(bool shadows, bool textured);
    GLuint meshPrograms_[4] = {};
    GLuint skyProgram_ = 0;
    StreamBuffer instances_{GL_ARRAY_BUFFER}, casterInstances_{GL_ARRAY_BUFFER};
    GLuint skyVao_ = 0;
    /// The merged one-offs, made anew on the CPU and uploaded only when they
    /// changed; the shadow pass draws the casters among them from the same
    /// vertices, through indices of their own.
    struct MergedMesh {
        GLuint vao = 0, casterVao = 0;
        StreamBuffer vertices{GL_ARRAY_BUFFER}, indices{GL_ELEMENT_ARRAY_BUFFER}, casterIndices{GL_ELEMENT_ARRAY_BUFFER};
        GLsizei count = 0, casterCount = 0;  // what the buffers hold
    };
    void uploadMerged();
    /// Draws `count` of the merged indices from `first`, through `vao`.
    int drawMerged(GLuint vao, GLsizei first, GLsizei count);
    ShadowReach shadowMatrix(const host::Camera& cam, const host::vec3& sunDirection) const;
    int drawShadowMap(const host::mat4& shadowViewProj);
    /// Some instance of `b` lies where the shadow map can darken it.
    bool reachesShadowMap(const Batch& b, const ShadowReach& reach) const;

    static constexpr int kShadowSize = 768;        ///< texels a side
    static constexpr float kShadowRadius = 24;     ///< half the side of the shadowed square, units
    static constexpr float kShadowReach = 14;      ///< its centre ahead of the camera, units
    /// The opaque pass is flushed to the rasteriser in up to this many parts,
    /// each of at least kIndicesPerPart indices: a flush has a cost of its own.
    static constexpr std::size_t kOpaqueParts = 3, kIndicesPerPart = 6000;
    MergedMesh merged_;
    GLuint shadowProgram_ = 0, shadowMap_ = 0, shadowFramebuffer_ = 0;
    GLuint white_ = 0;
    unsigned frames_ = 0;
};

} // namespace backends
