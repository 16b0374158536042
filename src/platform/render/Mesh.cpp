/*
 * Measures a mesh and joins meshes together. computeBounds derives the box, the sphere and the
 * see-through flag from the vertices, and append runs it again after adding, so the bounds cover
 * the joined mesh.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace host {

void Mesh::computeBounds() {
    seeThrough_ = std::any_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.w < 1; });
    if (vertices.empty()) { center_ = lo_ = hi_ = vec3(0); radius_ = 0; return; }
    vec3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) { lo = glm::min(lo, v.position); hi = glm::max(hi, v.position); }
    lo_ = lo;
    hi_ = hi;
    center_ = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const Vertex& v : vertices) {
        const vec3 d = v.position - center_;
        r2 = std::max(r2, glm::dot(d, d));
    }
    radius_ = std::sqrt(r2);
}

void Mesh::append(const Mesh& other, const mat4& m, const vec4& tint) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale; m must
    // be invertible.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : other.vertices) {
        v.position = vec3(m * vec4(v.position, 1));
        v.normal = glm::normalize(n * v.normal);
        v.color *= tint;
        vertices.push_back(v);
    }
    // Indices count from the other mesh's first vertex: with 4 vertices already here, its index 2
    // becomes 6.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    // A mirroring matrix turns the winding inside out; swap to keep faces outward.
    if (glm::determinant(glm::mat3(m)) < 0)
        for (std::size_t i = indices.size() - other.indices.size(); i + 2 < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    computeBounds();
}

} // namespace host
