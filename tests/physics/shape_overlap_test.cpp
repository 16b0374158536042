/*
 * Checks shapesOverlap, a yes-or-no test on two posed Bullet shapes, for the pairings of box,
 * sphere and capsule. The shapes are handed over directly with their transforms, so no world is
 * involved. Each row is tried in both argument orders, because the answer must not depend on which
 * shape comes first.
 */
#include <gtest/gtest.h>

#include "platform/physics/ShapeOverlap.h"

using host::shapesOverlap;

// Pairs just touching (within the margin) and just apart, for each kind of pair.
TEST(ShapeOverlap, TouchingAndApartForEachPairOfShapes) {
    // Bullet takes half extents here, so the box runs from -1 to 1 on each axis.
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.5f);
    // Bullet's capsule height leaves out the round ends, so the whole shape is 3 tall.
    btCapsuleShape capsule(0.5f, 2);  // core from y -1 to 1
    const btQuaternion turn45(btVector3(0, 1, 0), SIMD_PI / 4);
    // Half the diagonal of the box's 2 by 2 cross-section: how far a corner reaches along x once
    // the box is turned by 45 degrees.
    const btScalar diag = btSqrt(2.0f);
    struct Case {
        const char* what;
        const btCollisionShape* a;
        btTransform ta;
        const btCollisionShape* b;
        btTransform tb;
        bool overlap;
    };
    const btTransform at0 = btTransform::getIdentity();
    auto at = [](btScalar x, btScalar y, btScalar z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); };
    const Case cases[] = {
        {"sphere on a box face", &sphere, at(0, 1.5f, 0), &box, at0, true},
        {"sphere above a box face", &sphere, at(0, 1.51f, 0), &box, at0, false},
        {"sphere near a box corner", &sphere, at(1.28f, 1.28f, 1.28f), &box, at0, true},
        {"sphere off a box corner", &sphere, at(1.35f, 1.35f, 1.35f), &box, at0, false},
        {"capsule side against a box face", &capsule, at(1.5f, 0, 0), &box, at0, true},
        {"capsule side off a box face", &capsule, at(1.52f, 0, 0), &box, at0, false},
        {"capsule end under a box", &capsule, at(0, -2.5f, 0), &box, at0, true},
        {"spheres touching", &sphere, at(0, 0, 1), &sphere, at0, true},
        {"spheres apart", &sphere, at(0, 0, 1.02f), &sphere, at0, false},
        {"sphere against a capsule's side", &sphere, at(1, 0.7f, 0), &capsule, at0, true},
        {"sphere past a capsule's end", &sphere, at(0, 2.02f, 0), &capsule, at0, false},
        {"crossed capsules", &capsule, btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), btVector3(0, 0, 0.9f)),
         &capsule, at(0, 0, -0.09f), true},
        {"boxes face to face", &box, at(2, 0, 0), &box, at0, true},
        {"boxes apart", &box, at(2.02f, 0, 0), &box, at0, false},
        {"turned box, corner in", &box, btTransform(turn45, btVector3(1 + diag - 0.01f, 0, 0)), &box, at0, true},
        {"turned box, corner out", &box, btTransform(turn45, btVector3(1 + diag + 0.02f, 0, 0)), &box, at0, false},
        {"turned boxes, edge against edge", &box, btTransform(turn45, btVector3(2 * diag + 0.02f, 0, 0)), &box,
         btTransform(turn45, btVector3(0, 0, 0)), false},
    };
    for (const Case& c : cases) {
        // Gaps up to the margin of 0.002 count as touching. A sphere at y 1.5 has no gap and
        // overlaps, while at 1.51 the gap of 0.01 keeps it apart. Near the corner, 0.28 off on
        // each axis is a distance of 0.485, inside the radius of 0.5, but 0.35 gives 0.606.
        EXPECT_EQ(shapesOverlap(*c.a, c.ta, *c.b, c.tb, 0.002f), c.overlap) << c.what;
        EXPECT_EQ(shapesOverlap(*c.b, c.tb, *c.a, c.ta, 0.002f), c.overlap) << c.what << " (swapped)";
    }
}
