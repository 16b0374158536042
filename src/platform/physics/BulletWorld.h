#pragma once
// The Bullet side of the physics components. Only the host's physics sources
// include this header; game code sees Physics.h alone.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace host {

class BulletWorld;

struct Rigidbody::Impl {
    explicit Impl(Rigidbody& s) : self(&s) {}
    Rigidbody* self;
    BulletWorld* world = nullptr;  // set while registered
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;   // exists once placed
    // Kept while the body is switched off, for the next time it is placed.
    std::unique_ptr<btCompoundShape> spareCompound;
    std::unique_ptr<btRigidBody> spareBody;
    std::vector<Collider::Impl*> solids;  // same order as the compound's children
    std::vector<Collider::Impl*> triggers;
    std::uint32_t syncedVersion = 0;     // transform version the body last matched
    vec3 pendingForce{0};
    vec3 pendingImpulse{0};
    DrawnLag lag;                        // read by the transform while interpolation is on
    bool placed() const { return body != nullptr; }
};

struct Collider::Impl {
    enum class Kind : std::uint8_t { Unplaced, Static, BodySolid, BodyTrigger };
    explicit Impl(Collider& s) : self(&s) {}
    Collider* self;
    const Transform* transform = nullptr;
    BulletWorld* world = nullptr;  // set while registered
    std::uint64_t id = 0;          // stable while registered; contact pairs use it
    Kind kind = Kind::Unplaced;
    Rigidbody::Impl* body = nullptr;  // the owning body, once placed
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger
    int child = -1;                              // BodySolid: index in the compound
    std::size_t allIndex = 0;
    vec3 builtScale{0};
    btTransform local = btTransform::getIdentity();  // pose relative to the body
    bool shapeDirty = true;
    bool pending = false;
};

/// The world behind the physics components: one per engine, rebuilt empty on
/// each scene load so that a load always starts from the same state.
class BulletWorld : public PhysicsBackend {
public:
    BulletWorld();
    ~BulletWorld() override;

    /// The world of the running engine, if it has one of this kind.
    static BulletWorld* current();

    void step(float dt) override;
    void interpolate(float fraction) override;
    void reset() override;

    const vec3& gravity() const { return gravity_; }
    void setGravity(const vec3& g);

    void addBody(Rigidbody::Impl& b);
    void removeBody(Rigidbody::Impl& b);
    /// Hands the registered colliders on `t` and below to the next placement.
    void claimColliders(const Transform& t);
    /// Flags, mass or gravity of a placed body changed.
    void refreshBody(Rigidbody::Impl& b);
    /// The body's interpolation switch changed: its transform reads the lag or not.
    void refreshLag(Rigidbody::Impl& b);
    void addCollider(Collider::Impl& c);
    void removeCollider(Collider::Impl& c);
    /// The collider's centre or shape changed: rebuilt at the next step.
    void colliderChanged(Collider::Impl& c);

    /// A pair with a trigger on one side, met in the contact pass after a step:
    /// tested for overlap only, with no contact points.
    void overlapTrigger(const btCollisionObject& a, const btCollisionObject& b);

    /// See host::raycastStatic.
    bool raycastStatic(const vec3& from, const vec3& to, RaycastHit* hit) const;

    /// Contact pairs touching after the last step (for tests and tools).
    std::size_t touchingPairs() const { return touches_.size(); }

private:
    struct Touch {
        std::uint64_t lo, hi;   // collider ids, lo < hi
        Collider::Impl* a;      // the lo side
        Collider::Impl* b;
        vec3 point, normal;     // normal from b toward a
        bool trigger;
        bool impact;            // the solver acted on it during the step
        bool operator<(const Touch& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool sameKey(const Touch& o) const { return lo == o.lo && hi == o.hi; }
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a, b;
        std::uint64_t ida, idb;
        vec3 point, normal;
    };

    void build();
    void destroyAll();
    void placePending();
    void place(Collider::Impl& c);
    /// Makes the collider's shape (again, when its size changed) and its Bullet object.
    void prepare(Collider::Impl& c);
    void unplace(Collider::Impl& c);
    void placeBody(Rigidbody::Impl& b);
    void addToWorld(Rigidbody::Impl& b);
    void applySettings(Rigidbody::Impl& b);
    void syncBefore(float dt);
    void syncStatic(Collider::Impl& c);
    void watch(Collider::Impl& c);
    void unwatch(Collider::Impl& c);
    void queueMove(Transform& t);
    void writeBack();
    void collectImpacts();
    void contactPass();
    template <class Keep>
    void collect(std::vector<Touch>& out, bool impact, Keep keep);
    void scan();
    void deliver();
    void deliverSide(const Event& e, bool fromA);
    /// Whether a component of the collider's object or of its body's object may
    /// have a stay hook of this kind (one without has said so on its first call).
    static bool wantsStay(const Collider::Impl& c, bool trigger);
    void dropTouches(std::uint64_t id);
    bool live(const Ref<Collider>& r, std::uint64_t id) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    vec3 gravity_{0, -9.81f, 0};
    std::uint64_t nextId_ = 1;
    std::vector<Rigidbody::Impl*> bodies_;   // registration order
    std::vector<Collider::Impl*> colliders_; // every registered collider
    // Transforms carrying placed statics that moved since the last step: only
    // these are looked at, however many statics stay put.
    std::vector<Transform*> moves_;
    std::vector<Collider::Impl*> pending_;   // registered, waiting to be placed
    std::vector<Collider::Impl*> placing_;   // those being placed now
    std::vector<Collider::Impl*> unplacing_; // a body's colliders while it is taken out
    std::vector<Touch> touches_, current_, impacts_;
    std::vector<Event> events_;
    std::vector<Collider::Impl*> rebuild_;
};

} // namespace host
