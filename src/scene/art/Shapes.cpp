/*
 * Builds flat-shaded, single-colour meshes for simple solids centred on the origin and hands
 * finished ones out as shared, immutable data. The builders only work out corner points; addFace
 * settles winding, normal and triangles, so corners may run either way round but must follow the
 * outline in order. Round solids are stacks of rings that lathe joins, while boxes place their
 * faces directly. Bounds are computed once the last face is in.
 */
#include "scene/art/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Adds one flat convex polygon, turned so that its front faces away from
/// `inside` (every shape here is convex around a known inner point). Repeated
/// corners are dropped; a polygon with no area adds nothing.
void addFace(Mesh& m, std::vector<vec3> pts, const vec4& color, const vec3& inside = vec3(0)) {
    // Corners are dropped here so that callers can pass collapsed quads: at a pole or a cone tip
    // two corners coincide and the quad becomes a triangle.
    std::vector<vec3> p;
    for (const vec3& v : pts)
        if (p.empty() || glm::distance(p.back(), v) > 1e-6f) p.push_back(v);
    while (p.size() > 1 && glm::distance(p.front(), p.back()) <= 1e-6f) p.pop_back();
    if (p.size() < 3) return;

    // The cross products of successive corners sum to a vector along the normal, twice the
    // polygon's area in length, wherever the origin lies. Near zero therefore means that the
    // corners lie on a line.
    vec3 n(0), centroid(0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        n += glm::cross(p[i], p[(i + 1) % p.size()]);
        centroid += p[i];
    }
    centroid /= static_cast<float>(p.size());
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    if (glm::dot(n, centroid - inside) < 0) {
        std::reverse(p.begin(), p.end());
        n = -n;
    }

    // Every face gets its own vertices, even where it touches a neighbour, because a shared vertex
    // could carry only one normal and the edges would no longer look hard.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const vec3& v : p) m.vertices.push_back({v, n, host::vec2(0), color});
    // A fan from the first corner, valid because the polygon is convex: four corners give
    // triangles 0 1 2 and 0 2 3.
    for (std::uint32_t i = 1; i + 1 < p.size(); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i);
        m.indices.push_back(base + i + 1);
    }
}

/// A ring of points around y at height `y`.
std::vector<vec3> ring(float radius, float y, int sides) {
    std::vector<vec3> r;
    r.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        r.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    }
    return r;
}

/// Joins consecutive rings (bottom to top) with quads and closes the ends.
Mesh lathe(const std::vector<std::vector<vec3>>& rings, const vec4& color, bool capEnds) {
    Mesh m;
    const std::size_t sides = rings.front().size();
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        for (std::size_t i = 0; i < sides; ++i) {
            const std::size_t j = (i + 1) % sides;
            addFace(m, {rings[k][i], rings[k][j], rings[k + 1][j], rings[k + 1][i]}, color);
        }
    if (capEnds) {
        // An end ring of radius 0 collapses to one point, so its cap adds nothing.
        addFace(m, rings.front(), color);
        addFace(m, rings.back(), color);
    }
    m.computeBounds();
    return m;
}

} // namespace

Mesh box(const vec3& size, const vec4& color) { return boxFaces(size, faces::all, color); }

Mesh boxFaces(const vec3& size, unsigned faces, const vec4& color) {
    const vec3 h = size * 0.5f;
    Mesh m;
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            // Bit 2a is the negative side of axis a and bit 2a + 1 the positive one: +y (a = 1) is
            // bit 3, mask value 8.
            if (!(faces & (1u << (2 * a + (sa > 0 ? 1 : 0))))) continue;
            std::vector<vec3> face;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                vec3 s;
                s[a] = sa; s[u] = su; s[v] = sv;
                face.push_back(s * h);
            }
            addFace(m, face, color);
        }
    }
    m.computeBounds();
    return m;
}

Mesh bevelBox(const vec3& size, float bevel, const vec4& color) {
    const vec3 h = size * 0.5f;
    // Stopping at 0.49 of the shortest side keeps h - b above zero, so opposite corners never meet
    // or cross.
    const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    // Corner c (signs), pushed out fully along axis k and pulled in by the bevel on the others.
    auto corner = [&](const vec3& s, int k) {
        vec3 p = s * (h - vec3(b));
        p[k] = s[k] * h[k];
        return p;
    };
    Mesh m;
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            std::vector<vec3> face;
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                vec3 s;
                s[a] = sa; s[u] = su; s[v] = sv;
                face.push_back(corner(s, a));
            }
            addFace(m, face, color);
        }
        // Without a bevel the three points of each corner coincide, so the six faces already close
        // the box.
        if (b <= 0) continue;
        // The chamfer along each edge parallel to axis a.
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                vec3 lo, hi;
                lo[a] = -1; hi[a] = 1;
                lo[u] = hi[u] = su;
                lo[v] = hi[v] = sv;
                addFace(m, {corner(lo, u), corner(hi, u), corner(hi, v), corner(lo, v)}, color);
            }
    }
    if (b > 0)
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const vec3 s(sx, sy, sz);
                    addFace(m, {corner(s, 0), corner(s, 1), corner(s, 2)}, color);
                }
    m.computeBounds();
    return m;
}

Mesh cylinder(float radius, float height, int sides, const vec4& color) {
    return frustum(radius, radius, height, sides, color);
}

Mesh frustum(float bottomRadius, float topRadius, float height, int sides, const vec4& color) {
    sides = std::max(sides, 3);
    return lathe({ring(bottomRadius, -height / 2, sides), ring(topRadius, height / 2, sides)}, color, true);
}

Mesh disc(float radius, int sides, const vec4& color) {
    Mesh m;
    // The disc's plane passes through the origin, which therefore cannot tell front from back; an
    // inner point below makes it face +y.
    addFace(m, ring(radius, 0, std::max(sides, 3)), color, vec3(0, -1, 0));
    m.computeBounds();
    return m;
}

Mesh sphere(float radius, int segments, int rings, const vec4& color) {
    // Rounds an odd ring count up to even: 5 gives 3 per hemisphere, 6 in all.
    return capsule(radius, 0, segments, (std::max(rings, 2) + 1) / 2, color);
}

Mesh capsule(float radius, float height, int sides, int rings, const vec4& color) {
    sides = std::max(sides, 3);
    rings = std::max(rings, 1);
    // The height includes both caps: height 2 with radius 0.5 leaves a straight part from -0.5 to
    // 0.5. A height below twice the radius gives a full sphere.
    const float half = std::max(0.0f, height / 2 - radius);
    // Latitudes from the bottom pole to the top pole; the caps sit apart by the straight part.
    std::vector<std::vector<vec3>> bands;
    for (int k = 0; k <= 2 * rings; ++k) {
        const float lat = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(2 * rings);
        const float y = radius * std::sin(lat);
        const float r = radius * std::cos(lat);
        // The equator is added twice, once per cap, and the quads between the two rings form the
        // straight wall.
        if (k == rings && half > 0) bands.push_back(ring(r, y - half, sides));
        bands.push_back(ring(k == 0 || k == 2 * rings ? 0 : r, y + (k < rings ? -half : half), sides));
    }
    return lathe(bands, color, false);
}

mat4 place(const vec3& position, const vec3& eulerDeg, const vec3& scale) {
    // Applied right to left: scale, then rotate, then move, so the position is not scaled or
    // turned.
    return glm::translate(mat4(1), position) * glm::mat4_cast(host::eulerToQuat(eulerDeg)) * glm::scale(mat4(1), scale);
}

MeshPtr share(Mesh m) {
    m.computeBounds();
    return std::make_shared<const Mesh>(std::move(m));
}

// The key must name everything that changes the result, because `build` is not called again for a
// key already stored.
MeshPtr cachedMesh(const std::string& key, const std::function<Mesh()>& build) {
    // Meshes are immutable data and outlive scene reloads.
    static std::unordered_map<std::string, MeshPtr> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, share(build())).first;
    return it->second;
}

} // namespace art
