#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Squared distance from a point to the box.
btScalar boxDistance2(const btVector3& p, const btVector3& h) {
    btScalar d = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar e = std::max(std::abs(p[i]) - h[i], btScalar(0));
        d += e * e;
    }
    return d;
}

btVector3 clampToBox(const btVector3& p, const btVector3& h) {
    return {std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z())};
}

} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    // The manifold is (capsule, box): points and normals below are in that order.
    if (m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject()))
        manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::contact(const btVector3& a, const btVector3& b, btScalar r, const btVector3& h, btVector3& onBox,
                                  btVector3& normal, btScalar& distance) {
    // The squared distance along the segment is piecewise quadratic, with
    // breaks where the segment crosses a face plane: its minimum is at an end,
    // a break, or the vertex of one of the pieces.
    const btVector3 d = b - a;
    btScalar ts[16];
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) continue;
        for (btScalar plane : {h[i], -h[i]}) {
            const btScalar t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    std::sort(ts, ts + n);
    btScalar bestT = 0, best = boxDistance2(a, h);
    auto consider = [&](btScalar t) {
        const btScalar v = boxDistance2(a + d * t, h);
        if (v < best - 1e-12f) { best = v; bestT = t; }
    };
    for (int k = 0; k < n; ++k) consider(ts[k]);
    for (int k = 0; k + 1 < n; ++k) {
        // Within a piece, each axis is either inside its slab or beyond one face.
        const btScalar mid = (ts[k] + ts[k + 1]) / 2;
        const btVector3 pm = a + d * mid;
        btScalar qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(pm[i]) <= h[i]) continue;
            const btScalar plane = pm[i] > 0 ? h[i] : -h[i];
            qa += d[i] * d[i];
            qb += d[i] * (a[i] - plane);
        }
        if (qa > 0) consider(std::clamp(-qb / qa, ts[k], ts[k + 1]));
    }

    const btVector3 p = a + d * bestT;
    if (best > 1e-12f) {
        // Apart (or overlapping by less than the radius): along the closest points.
        onBox = clampToBox(p, h);
        const btVector3 gap = p - onBox;
        const btScalar len = gap.length();
        normal = gap / len;
        distance = len - r;
        return;
    }
    // The segment reaches into the box: push out through the face that needs
    // the shortest move.
    btScalar bestMove = BT_LARGE_FLOAT;
    int axis = 1;
    btScalar sign = 1;
    for (int i = 0; i < 3; ++i)
        for (btScalar s : {btScalar(1), btScalar(-1)}) {
            const btScalar move = h[i] + r - std::min(s * a[i], s * b[i]);
            if (move < bestMove) { bestMove = move; axis = i; sign = s; }
        }
    const btVector3& deep = sign * a[axis] < sign * b[axis] ? a : b;
    onBox = clampToBox(deep, h);
    onBox[axis] = sign * h[axis];
    normal.setZero();
    normal[axis] = sign;
    distance = -bestMove;
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());

    const btTransform& boxT = boxWrap->getWorldTransform();
    const btTransform toBox = boxT.inverse() * capWrap->getWorldTransform();
    btVector3 tip(0, 0, 0);
    tip[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 a = toBox(-tip), b = toBox(tip);

    btVector3 onBox, normal;
    btScalar distance;
    contact(a, b, capsule->getRadius(), box->getHalfExtentsWithMargin(), onBox, normal, distance);

    result->setPersistentManifold(manifold_);
    if (distance < manifold_->getContactBreakingThreshold())
        result->addContactPoint(boxT.getBasis() * normal, boxT(onBox), distance);
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

} // namespace host
