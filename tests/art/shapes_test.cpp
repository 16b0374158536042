/*
 * Runs each mesh generator over a table of shapes and checks bounds, winding, normals and volume,
 * then tests picking box faces, combining placed parts and the mesh cache. The table rows carry
 * both the finished mesh and what is expected of it, so a new shape needs only a row, as long as
 * it is convex and centred on the origin. Closedness and signed volume come from the meshcheck
 * helpers.
 */
#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "scene/art/Shapes.h"

using namespace art;
using host::vec3;

namespace {

struct ShapeCase {
    const char* name;
    Mesh mesh;
    vec3 size;      // expected bounds, centred on the origin
    // False for an open sheet such as the disc, which skips the edge, volume and outward-facing
    // checks.
    bool closed;
    float volume;   // expected volume, or < 0 for "some positive volume"
};

// Round shapes use 8 or 12 sides, multiples of four, so corners land on both axes and the bounds
// show the full diameter. Two rows ask for the impossible: a bevel of 5 must still fit its box,
// and a capsule 0.4 high with radius 0.5 grows to 1, the height of its two caps.
std::vector<ShapeCase> shapes() {
    return {
        {"box", box({2, 1, 4}), {2, 1, 4}, true, 8},
        {"thin box", box({0.1f, 3, 0.2f}), {0.1f, 3, 0.2f}, true, 0.06f},
        {"bevel box", bevelBox({2, 1, 4}, 0.2f), {2, 1, 4}, true, -1},
        {"bevel larger than the box", bevelBox({1, 0.2f, 1}, 5), {1, 0.2f, 1}, true, -1},
        {"cylinder", cylinder(0.5f, 2, 12), {1, 2, 1}, true, -1},
        {"triangular cylinder", cylinder(1, 1, 3), {2 * 0.8660254f, 1, 1.5f}, true, -1},
        {"cone", frustum(1, 0, 2, 8), {2, 2, 2}, true, 2 * 1.41421356f * 2 / 3},  // octagon base 2*sqrt(2)
        {"sphere", sphere(1.5f, 8, 6), {3, 3, 3}, true, -1},
        {"capsule", capsule(0.5f, 3, 8, 3), {1, 3, 1}, true, -1},
        {"capsule shorter than its caps", capsule(0.5f, 0.4f, 8, 2), {1, 1, 1}, true, -1},
        {"disc", disc(2, 12), {4, 0, 4}, false, 0},
    };
}

} // namespace

TEST(Shapes, EachGeneratorMakesTheSolidItWasAskedFor) {
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        ASSERT_FALSE(m.vertices.empty());
        // These asserts come first because the code below reads vertices through the indices,
        // three at a time, without checking them again.
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());

        vec3 lo, hi;
        meshcheck::bounds(m, lo, hi);
        // Triangular cylinder: corners at 0, 120, 240 degrees, so z runs from -0.5 to 1.
        const vec3 centre = std::string(c.name) == "triangular cylinder" ? vec3(0, 0, 0.25f) : vec3(0);
        // For the triangular cylinder z is 0.25 plus or minus 0.75, giving -0.5 and 1.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], centre[k] - c.size[k] / 2, 1e-4f) << "axis " << k;
            EXPECT_NEAR(hi[k], centre[k] + c.size[k] / 2, 1e-4f) << "axis " << k;
        }

        if (c.closed) {
            EXPECT_EQ(meshcheck::closedProblem(m), "");
            if (c.volume >= 0) {
                // The tolerance grows with the volume but not below 0.001: 0.008 for the box of 8,
                // 0.001 for the thin box of 0.06.
                EXPECT_NEAR(meshcheck::volume(m), c.volume, 1e-3f * std::max(1.0f, c.volume));
            } else {
                EXPECT_GT(meshcheck::volume(m), 0);
            }
        }

        // Flat shading: each corner carries its face's unit normal, which the winding agrees with
        // and which points away from the centre (every shape is convex).
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& cc = m.vertices[m.indices[t + 2]];
            // A triangle without area has no direction: normalizing gives NaN, and the comparison
            // with the corner normals fails.
            const vec3 face = glm::normalize(glm::cross(b.position - a.position, cc.position - a.position));
            for (const auto* v : {&a, &b, &cc}) {
                EXPECT_NEAR(glm::length(v->normal), 1, 1e-4f);
                EXPECT_GT(glm::dot(v->normal, face), 0.999f);
            }
            const vec3 mid = (a.position + b.position + cc.position) / 3.0f;
            // The disc lies in a plane through its centre, so this product would be 0 for it.
            if (c.closed) {
                EXPECT_GT(glm::dot(face, mid - centre), 0);
            }
        }
    }
}

TEST(Shapes, ABoxKeepsJustTheFacesAskedFor) {
    const struct { unsigned face; vec3 normal; } cases[] = {
        {faces::minusX, {-1, 0, 0}}, {faces::plusX, {1, 0, 0}}, {faces::minusY, {0, -1, 0}},
        {faces::plusY, {0, 1, 0}},   {faces::minusZ, {0, 0, -1}}, {faces::plusZ, {0, 0, 1}},
    };
    const vec3 size(2, 1, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const Mesh m = boxFaces(size, c.face);
        ASSERT_EQ(m.vertices.size(), 4u);
        EXPECT_EQ(m.indices.size(), 6u);
        // For minusX the corners have x = -1, and -1 * -1 equals the half size 1, so one formula
        // serves both signs.
        for (const auto& v : m.vertices) {
            EXPECT_EQ(v.normal, c.normal);
            // On the box's side that way.
            EXPECT_NEAR(glm::dot(v.position, c.normal), glm::dot(size / 2.0f, glm::abs(c.normal)), 1e-5f);
        }
    }
    const Mesh all = boxFaces(size, faces::all), plain = box(size);
    EXPECT_EQ(meshcheck::closedProblem(all), "");
    EXPECT_EQ(all.vertices.size(), plain.vertices.size());
    // Face flags combine with a bitwise or; faces share no vertices, so two of them give 2 * 4.
    EXPECT_EQ(boxFaces(size, faces::plusY | faces::minusZ).vertices.size(), 8u);
    EXPECT_TRUE(boxFaces(size, 0).vertices.empty());
}

TEST(Shapes, DiscFacesUp) {
    const Mesh m = disc(1, 6);
    for (const auto& v : m.vertices) EXPECT_NEAR(v.normal.y, 1, 1e-5f);
}

TEST(Shapes, PlacedPartsKeepTheirColourAndStayClosedWhenCombined) {
    Mesh m = box({1, 1, 1}, {1, 0, 0, 1});
    m.append(cylinder(0.2f, 1, 6, {0, 0, 1, 1}), place({0, 1, 0}, {90, 0, 0}));
    vec3 lo, hi;
    meshcheck::bounds(m, lo, hi);
    // The cylinder, turned to lie along z, sticks out above the box by its radius.
    EXPECT_NEAR(hi.y, 1.2f, 1e-4f);
    EXPECT_NEAR(hi.z, 0.5f, 1e-4f);
    int red = 0, blue = 0;
    for (const auto& v : m.vertices) (v.color.x == 1 ? red : blue)++;
    // Six faces of four corners; the cylinder's vertices have no red and count as blue.
    EXPECT_EQ(red, 24);
    EXPECT_GT(blue, 0);
    // The box alone gives 1 and the cylinder adds about 0.1; had placing it flipped its winding,
    // the sum would drop below 1.
    EXPECT_GT(meshcheck::volume(m), 1);
}

TEST(Shapes, CachedMeshIsBuiltOnceAndSharedByKey) {
    int built = 0;
    auto make = [&] { ++built; return box({1, 2, 3}); };
    const MeshPtr a = cachedMesh("test/box", make);
    const MeshPtr b = cachedMesh("test/box", make);
    const MeshPtr c = cachedMesh("test/other box", make);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Three requests but two keys: the second call must not run the builder.
    EXPECT_EQ(built, 2);
    EXPECT_NEAR(a->boundsRadius(), std::sqrt(1 + 4 + 9) / 2.0f, 1e-4f);
}
