#pragma once
// Geometry checks shared by the art tests.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/Mesh.h"

namespace meshcheck {

using host::Mesh;
using host::vec3;

/// Corner positions rounded so that flat-shaded copies of a corner compare equal.
inline std::tuple<long, long, long> key(const vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

/// Empty when every edge is shared by exactly two triangles running it in
/// opposite directions (closed and consistently wound); otherwise what is wrong.
inline std::string closedProblem(const Mesh& m) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const auto a = key(m.vertices[m.indices[t + e]].position);
            const auto b = key(m.vertices[m.indices[t + (e + 1) % 3]].position);
            ++edges[{a, b}];
        }
    for (const auto& [e, n] : edges) {
        if (n != 1) return "an edge is run " + std::to_string(n) + " times the same way";
        auto back = edges.find({e.second, e.first});
        if (back == edges.end()) return "an edge has no neighbour (hole)";
    }
    return {};
}

/// Signed volume: positive when the faces point outward.
inline float volume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

inline void bounds(const Mesh& m, vec3& lo, vec3& hi) {
    lo = hi = m.vertices.at(0).position;
    for (const auto& v : m.vertices) { lo = glm::min(lo, v.position); hi = glm::max(hi, v.position); }
}

/// Empty when `plain` may stand in for `full` from afar: fewer vertices by at
/// least a third, every vertex within the full mesh's box (seeing and fading
/// go by that box) and no colour the full mesh lacks; otherwise what is wrong.
inline std::string farVersionProblem(const Mesh& full, const Mesh& plain) {
    if (plain.vertices.empty()) return "empty";
    if (plain.vertices.size() * 3 > full.vertices.size() * 2) return "not plainer by a third";
    std::set<std::tuple<float, float, float, float>> colours;
    for (const auto& v : full.vertices) colours.insert({v.color.x, v.color.y, v.color.z, v.color.w});
    for (const auto& v : plain.vertices) {
        for (int k = 0; k < 3; ++k)
            if (v.position[k] < full.boundsMin()[k] - 1e-4f || v.position[k] > full.boundsMax()[k] + 1e-4f)
                return "a vertex outside the full mesh's box";
        if (!colours.count({v.color.x, v.color.y, v.color.z, v.color.w})) return "a colour of its own";
    }
    return {};
}

} // namespace meshcheck
