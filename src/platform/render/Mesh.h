#pragma once
// Procedural geometry the renderer draws. Meshes are immutable once built and
// shared through MeshPtr: every renderer holding the same pointer (and texture)
// is drawn in one instanced batch.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace host {

struct Vertex {
    vec3 position{0};  ///< object space, units
    vec3 normal{0, 1, 0};
    vec2 uv{0};        ///< into the renderer's texture, if any
    vec4 color{1};     ///< multiplied with the renderer's colour
};

/// A small RGBA palette sampled without filtering (a few texels of flat colour).
struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, row 0 at v = 0
};
using TexturePtr = std::shared_ptr<const Texture>;

/// Triangles; front faces are those whose corners a, b, c give an outward
/// normal cross(b - a, c - a) in world (left-handed) coordinates.
class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Recomputes the bounds and whether the mesh is see-through; call once
    /// after filling the vertices.
    void computeBounds();
    vec3 boundsCenter() const { return center_; }
    /// Some vertex colour has an alpha below 1: the mesh is blended.
    bool seeThrough() const { return seeThrough_; }
    /// Radius of a sphere around boundsCenter() holding every vertex.
    float boundsRadius() const { return radius_; }
    /// Corners of the box holding every vertex, object space.
    vec3 boundsMin() const { return lo_; }
    vec3 boundsMax() const { return hi_; }

    /// Appends another mesh moved by `m` (normals follow the rotation part).
    void append(const Mesh& other, const mat4& m = mat4(1), const vec4& tint = vec4(1));

private:
    vec3 center_{0};
    float radius_ = 0;
    vec3 lo_{0}, hi_{0};
    bool seeThrough_ = false;
};
using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace host
