#pragma once
// Exact capsule-against-box contacts.
//
// Bullet's general convex test (GJK/EPA) loses precision against long boxes:
// a capsule standing on a ground box hundreds of units long got contact
// normals tilted by a degree and now and then flipped downwards, so a resting
// runner sank by a step of gravity and drifted sideways. Here the capsule is
// its core segment plus a radius and the box is tested in its own axes, so a
// capsule standing on a face gets that face's normal exactly.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace host {

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
            return new (mem) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped);
        }
    };

    /// The contact of a capsule's core segment [a, b] with radius `r` against a
    /// box of half extents `h` centred at the origin, all in the box's axes.
    /// `normal` points from the box toward the capsule; `onBox` is on the box;
    /// `distance` is negative when they overlap.
    static void contact(const btVector3& a, const btVector3& b, btScalar r, const btVector3& h, btVector3& onBox,
                        btVector3& normal, btScalar& distance);

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

} // namespace host
