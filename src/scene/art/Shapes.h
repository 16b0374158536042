#pragma once
// Procedural low-poly shapes. Every shape is flat-shaded (each face has its own
// vertices and normal), closed unless said otherwise, centred on the origin and
// coloured per vertex. Shapes are values: combine them with Mesh::append and
// place(), then share() the result once so identical objects draw as one batch.
#include <functional>
#include <string>

#include "platform/render/Mesh.h"

namespace art {

using host::Mesh;
using host::MeshPtr;
using host::vec3;
using host::vec4;
using host::mat4;

/// The faces of a box, by the axis and side they face.
namespace faces {
inline constexpr unsigned minusX = 1, plusX = 2, minusY = 4, plusY = 8, minusZ = 16, plusZ = 32;
inline constexpr unsigned all = 63;
} // namespace faces

/// Axis-aligned box of `size` (units).
Mesh box(const vec3& size, const vec4& color = vec4(1));
/// Only the given `faces` of that box: for pieces whose other faces lie against
/// something or can never be seen. Open unless all are given.
Mesh boxFaces(const vec3& size, unsigned faces, const vec4& color = vec4(1));
/// Box of `size` whose edges and corners are cut off by `bevel` units (clamped
/// below half the smallest side; 0 gives a plain box).
Mesh bevelBox(const vec3& size, float bevel, const vec4& color = vec4(1));
/// Cylinder along y, `height` tall, with `sides` flat sides (at least 3).
Mesh cylinder(float radius, float height, int sides = 12, const vec4& color = vec4(1));
/// Cut cone along y: `bottomRadius` at -height/2, `topRadius` at +height/2;
/// a radius of 0 closes that end in a point.
Mesh frustum(float bottomRadius, float topRadius, float height, int sides = 12, const vec4& color = vec4(1));
/// Flat one-sided disc in the y = 0 plane facing +y (shadows, decals). Open.
Mesh disc(float radius, int sides = 12, const vec4& color = vec4(1));
/// Sphere of `segments` slices around y and `rings` bands from pole to pole
/// (rounded up to an even number, so that the equator is an edge).
Mesh sphere(float radius, int segments = 10, int rings = 6, const vec4& color = vec4(1));
/// Capsule along y; `height` is the total height including both caps (a height
/// below 2 * radius gives a sphere). `rings` bands per cap.
Mesh capsule(float radius, float height, int sides = 10, int rings = 3, const vec4& color = vec4(1));

/// Placement matrix: scale, then Euler rotation (degrees, host convention), then move.
mat4 place(const vec3& position, const vec3& eulerDeg = vec3(0), const vec3& scale = vec3(1));

/// Finishes a mesh (bounds) and hands it out for sharing.
MeshPtr share(Mesh m);
/// The mesh built under `key`, building it on first use. Keys name what a mesh
/// is ("coin", "nvgirl/head"); the same key always gives the same pointer.
MeshPtr cachedMesh(const std::string& key, const std::function<Mesh()>& build);

} // namespace art
