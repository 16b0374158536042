/*
 * Answers whether two placed Bullet shapes lie within a margin of each other, as a plain yes or no
 * with no contact points. The entry point first tries a cheap containment shortcut for large
 * boxes, then reduces spheres and capsules to a segment with a radius and picks a test by the pair
 * of kinds. Nothing is kept between calls, so order does not matter.
 */
#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CapsuleBoxAlgorithm.h"

namespace host {

namespace {

// Spheres and capsules are a core segment with a radius.
struct Rounded {
    // World-space ends of the core segment; equal for a sphere.
    btVector3 a, b;
    btScalar r;
};

bool rounded(const btCollisionShape& s, const btTransform& t, Rounded& out) {
    if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        out = {t.getOrigin(), t.getOrigin(), static_cast<const btSphereShape&>(s).getRadius()};
        return true;
    }
    if (s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& c = static_cast<const btCapsuleShape&>(s);
        btVector3 tip(0, 0, 0);
        // The half height leaves out the caps: total height 2 with radius 0.5 puts the ends at
        // +0.5 and -0.5.
        tip[c.getUpAxis()] = c.getHalfHeight();
        out = {t(-tip), t(tip), c.getRadius()};
        return true;
    }
    // `out` is left unset here, so callers must check the result before reading it.
    return false;
}

// Squared distance between segments [p1, q1] and [p2, q2].
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    constexpr btScalar eps = 1e-12f;
    btScalar s = 0, t = 0;
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        // With the first segment a point, s stays 0 and only that point's projection onto the
        // second is needed.
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Near zero `denom` means parallel segments, where s may start anywhere; the clamps on
            // t below then correct it. Example: (0,0,0)-(4,0,0) against (3,1,0)-(5,1,0) starts at
            // s = 0, gets t = -1.5, clamps t to 0 and recomputes s = 12/16 = 0.75, giving a
            // squared distance of 1.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Separating-axis test of two oriented boxes, the first grown by `margin`.
bool boxesOverlap(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb, btScalar margin) {
    // Only one box grows, so the margin counts once.
    const btVector3 a = ha + btVector3(margin, margin, margin);
    const btMatrix3x3 R = ta.getBasis().transposeTimes(tb.getBasis());  // b's axes in a's frame
    const btVector3 t = ta.getBasis().transpose() * (tb.getOrigin() - ta.getOrigin());
    btMatrix3x3 absR;
    // The small addition keeps near-parallel edges, whose cross product almost vanishes, from
    // passing as a separating axis through rounding.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(R[i][j]) + 1e-6f;
    // One axis with a gap proves the boxes apart, so each loop can leave early: first a's face
    // normals, then b's, then the nine edge cross products. Exact touching counts as overlap.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // The cross product is not normalised: its length scales both sides alike.
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool roundedBox(const Rounded& s, const btVector3& h, const btTransform& boxT, btScalar margin) {
    const btTransform inv = boxT.inverse();
    btVector3 onBox, normal;
    btScalar distance;
    // The contact routine works in the box's own axes, hence the inverse transform. Its distance
    // already has the radius taken off and is negative on overlap.
    CapsuleBoxAlgorithm::contact(inv(s.a), inv(s.b), s.r, h, onBox, normal, distance);
    return distance <= margin;
}

// The activation window is a large upright box around a hundred or more small
// shapes: one whose bounds lie wholly inside it overlaps, with no closer test.
bool insideLargeUprightBox(const btBoxShape& box, const btTransform& boxT, const btCollisionShape& other,
                           const btTransform& otherT) {
    constexpr btScalar kLarge = 2;  // smaller boxes meet shapes of their own size: the close test is as quick
    const btVector3 h = box.getHalfExtentsWithMargin();
    if (h[h.minAxis()] < kLarge) return false;
    const btMatrix3x3& m = boxT.getBasis();
    // The comparison is exact because the bounds test below holds only for world-aligned axes; any
    // turn falls back to the close test.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1 : 0)) return false;
    btVector3 lo, hi;
    other.getAabb(otherT, lo, hi);
    const btVector3& c = boxT.getOrigin();
    // False means undecided, not apart. With centre 10 and half extent 5 on an axis, bounds 6 to
    // 14 pass, while 6 to 16 go to the close test.
    for (int i = 0; i < 3; ++i)
        if (lo[i] < c[i] - h[i] || hi[i] > c[i] + h[i]) return false;
    return true;
}

} // namespace

bool shapesOverlap(const btCollisionShape& s0, const btTransform& t0, const btCollisionShape& s1, const btTransform& t1,
                   btScalar margin) {
    Rounded r0, r1;
    const bool round0 = rounded(s0, t0, r0), round1 = rounded(s1, t1, r1);
    const bool box0 = s0.getShapeType() == BOX_SHAPE_PROXYTYPE, box1 = s1.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (box0 && insideLargeUprightBox(static_cast<const btBoxShape&>(s0), t0, s1, t1)) return true;
    if (box1 && insideLargeUprightBox(static_cast<const btBoxShape&>(s1), t1, s0, t0)) return true;
    if (round0 && round1) {
        // Compared squared to spare a root, which needs a reach that is not negative.
        const btScalar reach = r0.r + r1.r + margin;
        return segmentDistance2(r0.a, r0.b, r1.a, r1.b) <= reach * reach;
    }
    if (round0 && box1) return roundedBox(r0, static_cast<const btBoxShape&>(s1).getHalfExtentsWithMargin(), t1, margin);
    if (box0 && round1) return roundedBox(r1, static_cast<const btBoxShape&>(s0).getHalfExtentsWithMargin(), t0, margin);
    if (box0 && box1)
        return boxesOverlap(static_cast<const btBoxShape&>(s0).getHalfExtentsWithMargin(), t0,
                            static_cast<const btBoxShape&>(s1).getHalfExtentsWithMargin(), t1, margin);
    // A pair with any other shape type counts as overlapping, so a new type needs its own branch
    // above.
    return true;
}

} // namespace host
