/*
 * Feeds a table of hand-worked poses to CapsuleBoxAlgorithm::contact and compares what it writes
 * back. The results are a point on the box's surface, a unit normal from the box toward the
 * capsule, and a signed distance that goes negative on overlap. The function is called directly,
 * so no physics world has to be set up or stepped.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleBoxAlgorithm.h"

using host::CapsuleBoxAlgorithm;

// A capsule of radius 0.5 with its core segment from a to b, against a box of
// half extents (2, 1, 3) centred at the origin.
TEST(CapsuleBox, ContactNormalsAndDistances) {
    struct Case {
        const char* what;
        btVector3 a, b;
        btVector3 normal;
        // Gap from core segment to box, less the radius. In the deep case the lower end is 0.2
        // under the top, giving -0.2 - 0.5 = -0.7.
        btScalar distance;
        // Where the core lies parallel to a face, the point is expected at end a.
        btVector3 onBox;
    };
    const btVector3 h(2, 1, 3);
    const Case cases[] = {
        {"standing on the top face", {0.3f, 1.5f, -1}, {0.3f, 3, -1}, {0, 1, 0}, 0, {0.3f, 1, -1}},
        {"sunk a little into the top", {0.3f, 1.4f, 0}, {0.3f, 3, 0}, {0, 1, 0}, -0.1f, {0.3f, 1, 0}},
        {"hovering above the top", {0, 1.75f, 0}, {0, 3, 0}, {0, 1, 0}, 0.25f, {0, 1, 0}},
        {"beside the +x face", {2.4f, -0.5f, 0}, {2.4f, 0.5f, 0}, {1, 0, 0}, -0.1f, {2, -0.5f, 0}},
        {"off the top edge, diagonally", {3, 2, 0}, {3, 4, 0}, {btScalar(0.70710678), btScalar(0.70710678), 0},
         btScalar(1.41421356 - 0.5), {2, 1, 0}},
        {"core through the top, deep", {0, 0.8f, 0}, {0, 2.8f, 0}, {0, 1, 0}, -0.7f, {0, 1, 0}},
        {"core lying across the -z face", {-1, 0, -3.2f}, {1, 0, -3.2f}, {0, 0, -1}, -0.3f, {-1, 0, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btVector3 onBox, normal;
        btScalar distance = 0;
        CapsuleBoxAlgorithm::contact(c.a, c.b, 0.5f, h, onBox, normal, distance);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(normal[i], c.normal[i], 1e-5f) << "normal " << i;
            EXPECT_NEAR(onBox[i], c.onBox[i], 1e-5f) << "point " << i;
        }
    }
}
