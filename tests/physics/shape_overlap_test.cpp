/*
 * Checks shapesOverlap on pairs of Bullet shapes placed by hand, with no world and no stepping.
 * Each table row gives two shapes, their placement and the expected answer, and each pair is asked
 * in both orders because the answer must not depend on which shape comes first. The margin is
 * 0.002 throughout, so gaps of 0.01 and more must count as apart.
 */
#include <gtest/gtest.h>

#include "platform/physics/ShapeOverlap.h"

using host::shapesOverlap;

// Pairs just touching (within the margin) and just apart, for each kind of pair.
TEST(ShapeOverlap, TouchingAndApartForEachPairOfShapes) {
    // Bullet takes half extents here, so the box is 2 wide and its faces lie at 1.
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.5f);
    // The height counts only the core between the two round ends; with the radius added, the
    // capsule reaches from y -1.5 to 1.5.
    btCapsuleShape capsule(0.5f, 2);  // core from y -1 to 1
    const btQuaternion turn45(btVector3(0, 1, 0), SIMD_PI / 4);
    // The distance from the centre to an upright edge of the box. Turned by 45 degrees, the box
    // reaches this far along x instead of 1.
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
    // The corner rows need true distance: at 1.28 the sphere's centre is 0.28 times the square
    // root of three, or 0.485, from the corner, and at 1.35 it is 0.606, against a radius of 0.5.
    // In the crossed row the lying core starts at z -0.1 and the upright one stands at z -0.09, so
    // the cores themselves meet and their distance is zero.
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
        EXPECT_EQ(shapesOverlap(*c.a, c.ta, *c.b, c.tb, 0.002f), c.overlap) << c.what;
        EXPECT_EQ(shapesOverlap(*c.b, c.tb, *c.a, c.ta, 0.002f), c.overlap) << c.what << " (swapped)";
    }
}

// A large box, upright or turned (the small shapes with it), against small
// shapes wholly inside it, across its faces, and just clear of each face.
TEST(ShapeOverlap, ALargeBoxHoldsWhatLiesInsideAndNotWhatLiesBeyondAnyFace) {
    btBoxShape window(btVector3(8, 20, 70));
    btSphereShape coin(0.5f);
    btBoxShape crate(btVector3(1, 1, 1));
    btCapsuleShape capsule(0.5f, 2);
    const btQuaternion upright = btQuaternion::getIdentity();
    const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 6);
    const btVector3 centre(0, 10, 500);
    struct Case {
        const char* what;
        const btCollisionShape* shape;
        btVector3 offset;  // from the window's centre, in its own axes
        bool overlap;
    };
    // Each limit is the window's half extent plus the small shape's reach. The coin at 70.3 still
    // reaches back to 69.8, but at 70.6 only to 70.1, beyond the face at 70; the capsule, 1.5 from
    // centre to end, comes down to 19.7 and 20.1 around the top at 20.
    const Case cases[] = {
        {"coin inside", &coin, {2, -5, 30}, true},
        {"coin across the far end", &coin, {0, 0, 70.3f}, true},
        {"coin past the far end", &coin, {0, 0, 70.6f}, false},
        {"coin past the near end", &coin, {0, 0, -70.6f}, false},
        {"coin past a side", &coin, {8.6f, 0, 0}, false},
        {"coin above the top", &coin, {0, 20.6f, 0}, false},
        {"crate inside", &crate, {-6, 18, -60}, true},
        {"crate across a side", &crate, {-8.5f, 0, 0}, true},
        {"crate past a side", &crate, {-9.1f, 0, 0}, false},
        {"capsule inside", &capsule, {0, 0, 0}, true},
        {"capsule reaching up through the top", &capsule, {0, 21.2f, 0}, true},
        {"capsule past the top", &capsule, {0, 21.6f, 0}, false},
    };
    for (const btQuaternion& q : {upright, turned}) {
        const btTransform w(q, centre);
        for (const Case& c : cases) {
            // The offset is turned and moved with the window and the shape gets the same turn, so
            // their relative placement stays the same and one expected answer serves both
            // rotations.
            const btTransform at(q, w(c.offset));  // turned with the window
            EXPECT_EQ(shapesOverlap(window, w, *c.shape, at, 0.002f), c.overlap) << c.what;
            EXPECT_EQ(shapesOverlap(*c.shape, at, window, w, 0.002f), c.overlap) << c.what << " (swapped)";
        }
    }
}
