// Bullet's inline box-plane helper, emitted here with the padded box's vtable,
// trips this warning inside Bullet's own header.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "platform/physics/BulletWorld.h"
#include "platform/physics/BulletMemory.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/TrackBroadphase.h"

namespace host {

namespace {

// A contact point counts as touching from this distance down. Bullet keeps
// points of near pairs at positive distances; a body resting under gravity
// hovers within a fraction of a millimetre of the surface, so a small positive
// margin keeps a resting contact from flickering between end and begin.
constexpr btScalar kTouchMargin = 0.002f;

// Broadphase groups. Statics never pair with statics; the body's own
// colliders never pair with each other (see BodyFilter).
constexpr int kStatic = 1 << 6;
constexpr int kDynamic = 1 << 7;
constexpr int kKinematic = 1 << 8;
constexpr int kBodyTrigger = 1 << 9;
constexpr int kAll = kStatic | kDynamic | kKinematic | kBodyTrigger;

// What a Bullet object's user pointer holds.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

btVector3 bt(const vec3& v) { return {v.x, v.y, v.z}; }
vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
quat gl(const btQuaternion& q) {
    quat r;
    r.w = q.w(); r.x = q.x(); r.y = q.y(); r.z = q.z();
    return r;
}

Rigidbody::Impl* bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody::Impl*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider::Impl*>(o->getUserPointer())->body;
    return nullptr;
}

Collider::Impl* colliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider::Impl*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody::Impl*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[static_cast<std::size_t>(childIndex)];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// Trigger pairs skip Bullet's contact generation: the world tests their
// overlap itself, in the contact pass after the step only (the solver has no
// use for them).
struct TriggerDispatcher : btCollisionDispatcher {
    TriggerDispatcher(btCollisionConfiguration* config, BulletWorld& w) : btCollisionDispatcher(config), world(w) {
        setNearCallback(&near);
    }
    static void near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (o0->hasContactResponse() && o1->hasContactResponse()) return defaultNearCallback(pair, d, info);
        auto& self = static_cast<TriggerDispatcher&>(d);
        if (self.triggers && d.needsCollision(o0, o1)) self.world.overlapTrigger(*o0, *o1);
    }
    BulletWorld& world;
    bool triggers = false;
};

// Bullet walks every object of the world for bounds and kinematic state each
// step; here thousands of them are sleeping statics that update their own
// bounds when they move, so only the bodies and the triggers they carry are walked.
struct TrackDynamicsWorld : btDiscreteDynamicsWorld {
    TrackDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                       const std::vector<Rigidbody::Impl*>& bodies)
        : btDiscreteDynamicsWorld(d, b, s, c), bodies(bodies) {}
    void updateAabbs() override {
        for (Rigidbody::Impl* b : bodies) {
            if (!b->body) continue;
            updateSingleAabb(b->body.get());
            for (Collider::Impl* t : b->triggers) updateSingleAabb(t->object.get());
        }
    }
    void saveKinematicState(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (btRigidBody* body = m_nonStaticRigidBodies[i]; body->isKinematicObject()) body->saveKinematicState(dt);
    }
    const std::vector<Rigidbody::Impl*>& bodies;
};

// A kinematic body's solids against a static solid: both go where they are
// put, so there is nothing to solve and no contact to report (triggers on
// either side still meet).
bool kinematicOnStaticSolid(const btBroadphaseProxy& kin, const btBroadphaseProxy& other) {
    return (kin.m_collisionFilterGroup & kKinematic) && (other.m_collisionFilterGroup & kStatic) &&
           static_cast<const btCollisionObject*>(other.m_clientObject)->hasContactResponse();
}

// Group and mask test, no pairs inside one body, none of a kinematic body with a static solid.
struct BodyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        if (kinematicOnStaticSolid(*p0, *p1) || kinematicOnStaticSolid(*p1, *p0)) return false;
        const Rigidbody::Impl* b0 = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        return !b0 || b0 != bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Contacts are kept from this distance on, so the solver can stop a body
// before it reaches a surface (speculative contacts): anything slower than
// this per step neither sinks into nor passes through what it meets. Bullet
// tests a compound's children by their exact bounds, which would also drop
// the contact of a body resting at distance 0 every few steps; the padded
// bounds keep near contacts alive.
constexpr btScalar kSpeculative = 0.5f;
template <class Shape>
struct Padded : Shape {
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        Shape::getAabb(t, lo, hi);
        lo -= btVector3(kSpeculative, kSpeculative, kSpeculative);
        hi += btVector3(kSpeculative, kSpeculative, kSpeculative);
    }
    btScalar getContactBreakingThreshold(btScalar factor) const override {
        return std::max(Shape::getContactBreakingThreshold(factor), kSpeculative);
    }
};

// The compound of a body's solid colliders; its bounds come from the padded children.
// No tree of its own: a body has a handful of colliders, and a tree would build
// its nodes again each time they are put back.
struct BodyShape : btCompoundShape {
    BodyShape() : btCompoundShape(false, 2) {}
    btScalar getContactBreakingThreshold(btScalar factor) const override {
        return std::max(btCompoundShape::getContactBreakingThreshold(factor), kSpeculative);
    }
};

vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// The collider's shape at its final size (Bullet's own scaling would skew capsules).
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const vec3& s) {
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const vec3 half = glm::max(glm::abs(box->size()) * s * 0.5f, vec3(1e-4f));
        shape = std::make_unique<Padded<btBoxShape>>(bt(half));
        // Keep the margin inside thin boxes so their faces stay where they are.
        shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        shape = std::make_unique<Padded<btSphereShape>>(std::max(std::abs(sphere->radius()) * std::max({s.x, s.y, s.z}), 1e-4f));
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        const float r = std::max(std::abs(cap->radius()) * std::max(s.x, s.z), 1e-4f);
        const float h = std::abs(cap->height()) * s.y;
        // Height includes both caps; shorter than the diameter is a sphere.
        shape = std::make_unique<Padded<btCapsuleShape>>(r, std::max(0.0f, h - 2 * r));
    } else {
        shape = std::make_unique<btSphereShape>(1e-4f);
    }
    return shape;
}

// Pose of the collider's centre relative to its body's object.
btTransform relativePose(const Collider::Impl& c, const Transform& bodyT) {
    const Transform& t = *c.transform;
    if (&t == &bodyT) return btTransform(btQuaternion::getIdentity(), bt(t.lossyScale() * c.self->center()));
    const quat inv = glm::inverse(bodyT.rotation());
    const vec3 p = inv * (t.transformPoint(c.self->center()) - bodyT.position());
    return btTransform(bt(glm::normalize(inv * t.rotation())), bt(p));
}

btTransform worldPose(const Transform& t, const vec3& center) {
    // Most colliders sit at their object's origin: skip the matrix product.
    const vec3 origin = center == vec3(0) ? t.position() : t.transformPoint(center);
    return btTransform(bt(t.rotation()), bt(origin));
}

bool samePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-6f;
    return (a.getOrigin() - b.getOrigin()).length2() < eps * eps &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < eps;
}

void callHandler(Component& c, bool trigger, int phase, Collider& other, const Collision* col) {
    if (trigger) {
        if (phase == 0) c.onTriggerEnter(other);
        else if (phase == 1) c.onTriggerStay(other);
        else c.onTriggerExit(other);
    } else {
        if (phase == 0) c.onCollisionEnter(*col);
        else if (phase == 1) c.onCollisionStay(*col);
        else c.onCollisionExit(*col);
    }
}

} // namespace

std::unique_ptr<PhysicsBackend> makePhysicsWorld() { return std::make_unique<BulletWorld>(); }

BulletWorld* BulletWorld::current() {
    Engine* e = Engine::current();
    return e ? dynamic_cast<BulletWorld*>(e->physics()) : nullptr;
}

BulletWorld::BulletWorld() { build(); }

BulletWorld::~BulletWorld() { destroyAll(); }

void BulletWorld::build() {
    (void)bulletmemory::pooled();  // links the free lists in, which install themselves before main
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<TriggerDispatcher>(config_.get(), *this);
    capsuleBox_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>();
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<TrackBroadphase>(kStatic);
    filter_ = std::make_unique<BodyFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<TrackDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(), bodies_);
    world_->setGravity(bt(gravity_));
    world_->setForceUpdateAllAabbs(false);  // statics update their bounds when they move
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Overlaps are removed by position correction alone, within one step: a
    // push-out never leaves speed behind (a teleported runner must not drift).
    btContactSolverInfo& solver = world_->getSolverInfo();
    solver.m_splitImpulse = 1;
    solver.m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
    solver.m_erp2 = 1.0f;
    // Room for what a run touches at once (the activation window meets every
    // coin near the runner), about twice the most seen in an hour of play,
    // flight or autopilot, so that no step grows a list.
    touches_.reserve(1024);
    current_.reserve(1024);
    impacts_.reserve(64);
    events_.reserve(512);
    moves_.reserve(512);
    pending_.reserve(512);
    placing_.reserve(512);
    rebuild_.reserve(64);
}

// Takes every Bullet object out and forgets every component, which keep their
// own settings and register again when they are next enabled.
void BulletWorld::destroyAll() {
    for (Collider::Impl* c : colliders_) {
        if (c->kind == Collider::Impl::Kind::Static) unwatch(*c);
        if (c->object && world_) world_->removeCollisionObject(c->object.get());
        c->object.reset();
        c->shape.reset();
        c->kind = Collider::Impl::Kind::Unplaced;
        c->body = nullptr;
        c->child = -1;
        c->world = nullptr;
        c->id = 0;
        c->pending = false;
    }
    for (Rigidbody::Impl* b : bodies_) {
        if (b->body) {
            b->self->velocity_ = gl(b->body->getLinearVelocity());
            if (world_) world_->removeRigidBody(b->body.get());
        }
        b->body.reset();
        b->compound.reset();
        b->solids.clear();
        b->triggers.clear();
        b->self->transform().lag_ = nullptr;
        b->world = nullptr;
        b->id = 0;
    }
    colliders_.clear();
    moves_.clear();
    pending_.clear();
    bodies_.clear();
    touches_.clear();
    current_.clear();
    impacts_.clear();
    events_.clear();
    world_.reset();
    solver_.reset();
    filter_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    capsuleBox_.reset();
    boxCapsule_.reset();
    config_.reset();
}

void BulletWorld::reset() {
    destroyAll();
    nextId_ = 1;
    build();
}

void BulletWorld::setGravity(const vec3& g) {
    gravity_ = g;
    world_->setGravity(bt(g));
    // The world's own setter skips sleeping bodies: every body gets it here.
    for (Rigidbody::Impl* b : bodies_) refreshBody(*b);
}

// ---- registration -------------------------------------------------------

void BulletWorld::addBody(Rigidbody::Impl& b) {
    if (b.world) return;
    b.world = this;
    b.id = nextId_++;
    bodies_.push_back(&b);
    placeBody(b);
    refreshLag(b);
    // Colliders below that had no nearer body move over to this one.
    claimColliders(b.self->transform());
}

void BulletWorld::claimColliders(const Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (const auto& comp : t.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || c->destroying()) continue;
        Collider::Impl& ci = *c->impl();
        if (ci.world != this || ci.pending) continue;
        unplace(ci);
        ci.pending = true;
        pending_.push_back(&ci);
    }
    for (const Transform* child : t.children()) claimColliders(*child);
}

void BulletWorld::removeBody(Rigidbody::Impl& b) {
    if (b.world != this) return;
    // Its colliders stay registered and find another owner (or none) at the next step.
    unplacing_.assign(b.solids.begin(), b.solids.end());
    unplacing_.insert(unplacing_.end(), b.triggers.begin(), b.triggers.end());
    for (Collider::Impl* c : unplacing_) {
        unplace(*c);
        c->pending = true;
        pending_.push_back(c);
    }
    unplacing_.clear();
    if (b.body) {
        b.self->velocity_ = gl(b.body->getLinearVelocity());
        world_->removeRigidBody(b.body.get());
    }
    // Switched off and on (an obstacle placed again), a body keeps its Bullet objects.
    b.spareBody = std::move(b.body);
    b.spareCompound = std::move(b.compound);
    b.self->transform().lag_ = nullptr;
    b.world = nullptr;
    b.id = 0;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

void BulletWorld::refreshLag(Rigidbody::Impl& b) {
    b.lag = DrawnLag{};
    b.lag.stepped = b.self->transform().position();
    b.self->transform().lag_ = b.self->interpolate_ ? &b.lag : nullptr;
}

void BulletWorld::addCollider(Collider::Impl& c) {
    if (c.world) return;
    c.world = this;
    c.id = nextId_++;
    c.transform = &c.self->transform();
    c.allIndex = colliders_.size();
    colliders_.push_back(&c);
    // Built as it first joins rather than at its first step: a pooled object
    // switched off as soon as it is made allocates nothing when it is first used.
    if (!c.object) prepare(c);
    c.pending = true;
    pending_.push_back(&c);
}

void BulletWorld::removeCollider(Collider::Impl& c) {
    if (c.world != this) return;
    unplace(c);
    if (c.pending) pending_.erase(std::remove(pending_.begin(), pending_.end(), &c), pending_.end());
    c.pending = false;
    colliders_[c.allIndex] = colliders_.back();
    colliders_[c.allIndex]->allIndex = c.allIndex;
    colliders_.pop_back();
    dropTouches(c.id);
    // The shape and the Bullet object stay for the next time it is switched on.
    c.world = nullptr;
    c.id = 0;
}

void BulletWorld::colliderChanged(Collider::Impl& c) {
    // A static is looked at again at the next step.
    if (c.kind == Collider::Impl::Kind::Static) queueMove(const_cast<Transform&>(*c.transform));
}

void BulletWorld::dropTouches(std::uint64_t id) {
    std::erase_if(touches_, [id](const Touch& t) { return t.lo == id || t.hi == id; });
}

// ---- placement ------------------------------------------------------------

void BulletWorld::placeBody(Rigidbody::Impl& b) {
    Rigidbody& rb = *b.self;
    const Transform& t = rb.transform();
    const btTransform pose(bt(t.rotation()), bt(t.position()));
    if (b.spareBody) {
        // Its children were taken out with its colliders; it starts again where it is, at rest.
        b.compound = std::move(b.spareCompound);
        b.body = std::move(b.spareBody);
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        b.body->clearForces();
    } else {
        b.compound = std::make_unique<BodyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b.compound.get());
        info.m_startWorldTransform = pose;
        info.m_friction = 0;
        info.m_rollingFriction = 0;
        info.m_restitution = 0;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        b.body = std::make_unique<btRigidBody>(info);
    }
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setLinearVelocity(bt(rb.velocity_));
    b.syncedVersion = t.version();
    addToWorld(b);
}

// Flags, mass and gravity as the component asks; no world operations.
void BulletWorld::applySettings(Rigidbody::Impl& b) {
    Rigidbody& rb = *b.self;
    btRigidBody& body = *b.body;
    btVector3 inertia(0, 0, 0);
    if (!rb.kinematic_ && !rb.freezeRotation_ && b.compound->getNumChildShapes() > 0)
        b.compound->calculateLocalInertia(rb.mass_, inertia);
    body.setMassProps(rb.kinematic_ ? 0 : rb.mass_, inertia);
    body.updateInertiaTensor();
    // Mass 0 marks a Bullet body static; a kinematic one must stay kinematic.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setAngularFactor(rb.freezeRotation_ ? 0 : 1);
    if (rb.freezeRotation_) body.setAngularVelocity(btVector3(0, 0, 0));
    body.setGravity(rb.useGravity_ && !rb.kinematic_ ? bt(gravity_) : btVector3(0, 0, 0));
    body.activate(true);
}

void BulletWorld::addToWorld(Rigidbody::Impl& b) {
    applySettings(b);
    const bool kinematic = b.self->kinematic_;
    world_->addRigidBody(b.body.get(), kinematic ? kKinematic : kDynamic,
                         kinematic ? (kStatic | kDynamic | kBodyTrigger) : kAll);
}

void BulletWorld::refreshBody(Rigidbody::Impl& b) {
    if (!b.body) return;
    const bool kinematic = (b.body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    if (kinematic == b.self->kinematic_) {
        applySettings(b);
        return;
    }
    // Groups and Bullet's own lists depend on the kind: add it again.
    world_->removeRigidBody(b.body.get());
    addToWorld(b);
}

void BulletWorld::placePending() {
    if (pending_.empty()) return;
    // Id order keeps the world's insertion order the same from run to run.
    std::sort(pending_.begin(), pending_.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // Swapped, not moved out: both lists keep their room from step to step.
    placing_.swap(pending_);
    for (Collider::Impl* c : placing_) {
        c->pending = false;
        place(*c);
    }
    placing_.clear();
}

void BulletWorld::place(Collider::Impl& c) {
    using Kind = Collider::Impl::Kind;
    // The nearest registered body on the object or above it owns the collider.
    Rigidbody::Impl* owner = nullptr;
    for (const Transform* t = c.transform; t && !owner; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->destroying() && rb->impl()->world == this && rb->impl()->placed()) {
                owner = rb->impl();
                break;
            }

    prepare(c);
    c.body = owner;
    const bool trigger = c.self->isTrigger();

    if (owner && !trigger) {
        c.kind = Kind::BodySolid;
        c.local = relativePose(c, owner->self->transform());
        c.child = owner->compound->getNumChildShapes();
        owner->compound->addChildShape(c.local, c.shape.get());
        owner->solids.push_back(&c);
        refreshBody(*owner);  // inertia follows the shapes
        return;
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
    c.object->setFriction(0);
    c.object->setRestitution(0);
    int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (owner) {
        c.kind = Kind::BodyTrigger;
        c.local = relativePose(c, owner->self->transform());
        c.object->setWorldTransform(owner->body->getWorldTransform() * c.local);
        c.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
        owner->triggers.push_back(&c);
        world_->addCollisionObject(c.object.get(), kBodyTrigger, kAll);
    } else {
        c.kind = Kind::Static;
        c.object->setWorldTransform(worldPose(*c.transform, c.self->center()));
        c.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // Forced: a kept object may have been a body's trigger, which never sleeps.
        c.object->forceActivationState(ISLAND_SLEEPING);
        watch(c);
        world_->addCollisionObject(c.object.get(), kStatic, kDynamic | kKinematic | kBodyTrigger);
    }
}

void BulletWorld::prepare(Collider::Impl& c) {
    // A collider switched on again keeps the shape it had, unless its size changed.
    const vec3 scale = absScale(*c.transform);
    if (!c.shape || c.shapeDirty || scale != c.builtScale) {
        c.shape = makeShape(*c.self, scale);
        c.builtScale = scale;
    }
    c.shapeDirty = false;
    // Made for every collider, though a body's solids never use it: which
    // kind it is shows only when it is placed.
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
}

void BulletWorld::unplace(Collider::Impl& c) {
    using Kind = Collider::Impl::Kind;
    switch (c.kind) {
    case Kind::Unplaced: return;
    case Kind::Static:
        unwatch(c);
        world_->removeCollisionObject(c.object.get());
        break;
    case Kind::BodyTrigger: {
        auto& v = c.body->triggers;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        world_->removeCollisionObject(c.object.get());
        break;
    }
    case Kind::BodySolid: {
        Rigidbody::Impl& b = *c.body;
        const int i = c.child;
        // The compound moves its last child into the freed slot; mirror that.
        b.compound->removeChildShapeByIndex(i);
        b.solids[static_cast<std::size_t>(i)] = b.solids.back();
        b.solids[static_cast<std::size_t>(i)]->child = i;
        b.solids.pop_back();
        refreshBody(b);
        break;
    }
    }
    c.kind = Kind::Unplaced;
    c.body = nullptr;
    c.child = -1;
}

// ---- stepping -------------------------------------------------------------

void BulletWorld::step(float dt) {
    placePending();
    syncBefore(dt);
    world_->stepSimulation(dt, 1, dt);
    writeBack();
    collectImpacts();
    contactPass();
    scan();
    deliver();
}

// The step found its contacts before it moved the bodies; what touches is
// decided where they ended up, so a body that took off this step is no
// longer on the ground and one that landed already is. The step's pairs are
// enough: bounds are padded by more than a step's travel. Their stored order
// repeats from run to run as the sorted one does, without the sort's copy.
void BulletWorld::contactPass() {
    auto& dispatcher = static_cast<TriggerDispatcher&>(*dispatcher_);
    btDispatcherInfo& info = world_->getDispatchInfo();
    current_.clear();  // trigger pairs land here
    dispatcher.triggers = true;
    info.m_deterministicOverlappingPairs = false;
    dispatcher.dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), info, &dispatcher);
    info.m_deterministicOverlappingPairs = true;
    dispatcher.triggers = false;
}

void BulletWorld::watch(Collider::Impl& c) {
    auto& t = const_cast<Transform&>(*c.transform);
    if (t.watchers_++ == 0) {
        t.moves_ = &moves_;
        t.queued_ = false;
    }
}

void BulletWorld::unwatch(Collider::Impl& c) {
    auto& t = const_cast<Transform&>(*c.transform);
    if (t.watchers_ == 0 || --t.watchers_ > 0) return;
    if (t.queued_) moves_.erase(std::remove(moves_.begin(), moves_.end(), &t), moves_.end());
    t.moves_ = nullptr;
    t.queued_ = false;
}

void BulletWorld::queueMove(Transform& t) {
    if (t.moves_ != &moves_ || t.queued_) return;
    t.queued_ = true;
    moves_.push_back(&t);
}

void BulletWorld::syncStatic(Collider::Impl& c) {
    const Transform& t = *c.transform;
    const vec3 scale = absScale(t);
    if (c.shapeDirty || scale != c.builtScale) {
        // A new shape needs fresh pairs: take the object out and put it back.
        world_->removeCollisionObject(c.object.get());
        c.shape = makeShape(*c.self, scale);
        c.builtScale = scale;
        c.shapeDirty = false;
        c.object->setCollisionShape(c.shape.get());
        c.object->setWorldTransform(worldPose(t, c.self->center()));
        world_->addCollisionObject(c.object.get(), kStatic, kDynamic | kKinematic | kBodyTrigger);
    } else {
        c.object->setWorldTransform(worldPose(t, c.self->center()));
        world_->updateSingleAabb(c.object.get());
    }
}

void BulletWorld::syncBefore(float dt) {
    for (Transform* t : moves_) {
        t->queued_ = false;
        for (const auto& comp : t->gameObject().components()) {
            auto* col = dynamic_cast<Collider*>(comp.get());
            if (col && col->impl()->world == this && col->impl()->kind == Collider::Impl::Kind::Static) syncStatic(*col->impl());
        }
    }
    moves_.clear();

    for (Rigidbody::Impl* b : bodies_) {
        if (!b->body) continue;
        Rigidbody& rb = *b->self;
        btRigidBody& body = *b->body;
        const Transform& t = rb.transform();
        if (t.version() != b->syncedVersion) {
            // Set from outside: take the new place at once.
            const btTransform pose(bt(t.rotation()), bt(t.position()));
            body.setWorldTransform(pose);
            if (!rb.kinematic_) body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b->syncedVersion = t.version();
        }
        if (!rb.kinematic_ && (b->pendingForce != vec3(0) || b->pendingImpulse != vec3(0))) {
            const vec3 dv = (b->pendingForce * dt + b->pendingImpulse) / rb.mass_;
            body.setLinearVelocity(body.getLinearVelocity() + bt(dv));
        }
        b->pendingForce = vec3(0);
        b->pendingImpulse = vec3(0);

        // Colliders whose shape or scale changed are placed again (same ids).
        rebuild_.clear();
        for (Collider::Impl* c : b->solids)
            if (c->shapeDirty || absScale(*c->transform) != c->builtScale) rebuild_.push_back(c);
        for (Collider::Impl* c : b->triggers)
            if (c->shapeDirty || absScale(*c->transform) != c->builtScale) rebuild_.push_back(c);
        for (Collider::Impl* c : rebuild_) {
            unplace(*c);
            place(*c);
        }
        // Centres and children that moved relative to the body.
        bool moved = false;
        for (Collider::Impl* c : b->solids) {
            const btTransform local = relativePose(*c, t);
            if (!samePose(local, c->local)) {
                c->local = local;
                b->compound->updateChildTransform(c->child, local, false);
                moved = true;
            }
        }
        if (moved) {
            b->compound->recalculateLocalAabb();
            applySettings(*b);
        }
        for (Collider::Impl* c : b->triggers) {
            c->local = relativePose(*c, t);
            c->object->setWorldTransform(body.getWorldTransform() * c->local);
        }
    }
}

void BulletWorld::writeBack() {
    for (Rigidbody::Impl* b : bodies_) {
        if (!b->body || b->self->kinematic_) {
            b->lag.motion = vec3(0);  // it goes where it is put: nothing to ease
            continue;
        }
        Transform& t = b->self->transform();
        const btTransform& pose = b->body->getWorldTransform();
        // A body at rest leaves its transform (and its children's) untouched.
        const vec3 p = gl(pose.getOrigin());
        b->lag.motion = p - t.position();
        b->lag.stepped = p;
        if (p != t.position()) t.setPosition(p);
        if (!b->self->freezeRotation_) t.setRotation(gl(pose.getRotation()));
        b->syncedVersion = t.version();
        for (Collider::Impl* c : b->triggers) c->object->setWorldTransform(pose * c->local);
    }
}

namespace {
// The nearest static solid on a ray: triggers and bodies are passed through.
struct StaticRay : btCollisionWorld::ClosestRayResultCallback {
    StaticRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        // Statics accept rays from the dynamic group only (see the masks above).
        m_collisionFilterGroup = kDynamic;
        m_collisionFilterMask = kStatic;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != kColliderObject || !o->isStaticObject() || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
};
} // namespace

bool BulletWorld::raycastStatic(const vec3& from, const vec3& to, RaycastHit* hit) const {
    if (from == to) return false;
    StaticRay ray(bt(from), bt(to));
    world_->rayTest(bt(from), bt(to), ray);
    if (!ray.hasHit()) return false;
    if (hit) {
        const auto* c = static_cast<const Collider::Impl*>(ray.m_collisionObject->getUserPointer());
        hit->collider = c->self;
        hit->point = gl(ray.m_hitPointWorld);
        hit->normal = gl(ray.m_hitNormalWorld);
        hit->distance = ray.m_closestHitFraction * glm::distance(from, to);
    }
    return true;
}

void BulletWorld::interpolate(float fraction) {
    for (Rigidbody::Impl* b : bodies_) b->lag.remaining = 1 - fraction;
}

// One entry per collider pair of the manifolds, from the first point that
// passes `keep` (the manifolds of compound children merge later).
template <class Keep>
void BulletWorld::collect(std::vector<Touch>& out, bool impact, Keep keep) {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (!keep(p)) continue;
            Collider::Impl* c0 = colliderOf(o0, p.m_index0);
            Collider::Impl* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) break;
            const bool flip = c1->id < c0->id;
            const vec3 normal = gl(p.m_normalWorldOnB);  // from o1 toward o0
            out.push_back(Touch{flip ? c1->id : c0->id, flip ? c0->id : c1->id, flip ? c1 : c0, flip ? c0 : c1,
                                gl(p.getPositionWorldOnB()), flip ? -normal : normal,
                                c0->self->isTrigger() || c1->self->isTrigger(), impact});
            break;
        }
    }
}

// Pairs the step's solver acted on: it stopped them closing in, or pushed them
// out of an overlap. A body that glances off a corner ends the step clear of
// it, yet it hit it.
void BulletWorld::collectImpacts() {
    impacts_.clear();
    collect(impacts_, true, [](const btManifoldPoint& p) { return p.getAppliedImpulse() > 0 || p.getDistance() < -kTouchMargin; });
}

// Touching pairs after this step: those touching where the step left them,
// and the step's impacts.
void BulletWorld::scan() {
    collect(current_, false, [](const btManifoldPoint& p) { return p.getDistance() <= kTouchMargin; });
    current_.insert(current_.end(), impacts_.begin(), impacts_.end());
    // Where a pair is both, its contact where the step left it is the one reported.
    std::sort(current_.begin(), current_.end(),
              [](const Touch& a, const Touch& b) { return a < b || (a.sameKey(b) && !a.impact && b.impact); });
    current_.erase(std::unique(current_.begin(), current_.end(), [](const Touch& a, const Touch& b) { return a.sameKey(b); }),
                   current_.end());

    // Begin, stay and end by walking the old and new pair lists together.
    events_.clear();
    auto event = [&](Phase ph, const Touch& t) {
        // Every touching pair stays on every step; few classes listen.
        if (ph == Phase::Stay && !wantsStay(*t.a, t.trigger) && !wantsStay(*t.b, t.trigger)) return;
        events_.push_back(Event{ph, t.trigger, Ref<Collider>(t.a->self), Ref<Collider>(t.b->self), t.lo, t.hi, t.point, t.normal});
    };
    std::size_t i = 0, k = 0;
    while (i < touches_.size() || k < current_.size()) {
        if (k == current_.size() || (i < touches_.size() && touches_[i] < current_[k])) event(Phase::Exit, touches_[i++]);
        else if (i == touches_.size() || current_[k] < touches_[i]) event(Phase::Enter, current_[k++]);
        else { event(Phase::Stay, current_[k]); ++i; ++k; }
    }
    touches_.swap(current_);
}

void BulletWorld::overlapTrigger(const btCollisionObject& a, const btCollisionObject& b) {
    // Calls f(shape, world pose, collider) for each collider part of an object.
    auto parts = [](const btCollisionObject& o, auto&& f) {
        if (o.getUserIndex() == kColliderObject) {
            f(*o.getCollisionShape(), o.getWorldTransform(), static_cast<Collider::Impl*>(o.getUserPointer()));
        } else if (o.getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const Rigidbody::Impl*>(o.getUserPointer());
            const btCompoundShape& cs = *b->compound;
            for (int i = 0; i < cs.getNumChildShapes(); ++i)
                f(*cs.getChildShape(i), o.getWorldTransform() * cs.getChildTransform(i), b->solids[static_cast<std::size_t>(i)]);
        }
    };
    parts(a, [&](const btCollisionShape& s0, const btTransform& t0, Collider::Impl* c0) {
        parts(b, [&](const btCollisionShape& s1, const btTransform& t1, Collider::Impl* c1) {
            if (c0 == c1 || !shapesOverlap(s0, t0, s1, t1, kTouchMargin)) return;
            const bool flip = c1->id < c0->id;
            current_.push_back(Touch{flip ? c1->id : c0->id, flip ? c0->id : c1->id, flip ? c1 : c0, flip ? c0 : c1,
                                     vec3(0), vec3(0), true, false});
        });
    });
}

bool BulletWorld::live(const Ref<Collider>& r, std::uint64_t id) const {
    const Collider* c = r.get();
    return c && c->impl()->world == this && c->impl()->id == id;
}

bool BulletWorld::wantsStay(const Collider::Impl& c, bool trigger) {
    const std::uint8_t hook = trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
    auto any = [hook](const GameObject& o) {
        for (const auto& comp : o.components())
            if (comp->hooks_ & hook) return true;
        return false;
    };
    const GameObject& self = c.self->gameObject();
    if (any(self)) return true;
    return c.body && &c.body->self->gameObject() != &self && any(c.body->self->gameObject());
}

void BulletWorld::deliver() {
    // Handlers may register or remove colliders; they never touch this list.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        deliverSide(e, true);
        deliverSide(e, false);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

void BulletWorld::deliverSide(const Event& e, bool fromA) {
    const Ref<Collider>& selfRef = fromA ? e.a : e.b;
    const Ref<Collider>& otherRef = fromA ? e.b : e.a;
    const std::uint64_t selfId = fromA ? e.ida : e.idb;
    const std::uint64_t otherId = fromA ? e.idb : e.ida;
    const int phase = e.phase == Phase::Enter ? 0 : e.phase == Phase::Stay ? 1 : 2;
    GameObject* targets[2] = {nullptr, nullptr};
    {
        if (!live(selfRef, selfId) || !live(otherRef, otherId)) return;
        Collider& self = *selfRef.get();
        targets[0] = &self.gameObject();
        if (Rigidbody::Impl* b = self.impl()->body; b && &b->self->gameObject() != targets[0])
            targets[1] = &b->self->gameObject();
    }
    // Most classes have no stay hook: a stay is for the few that do.
    const std::uint8_t stayHook =
        phase != 1 ? 0 : e.trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
    bool called = false;
    for (GameObject* target : targets) {
        if (!target) continue;
        const auto& comps = target->components();
        // A handler may add components: stop at the one that was last when delivery began.
        const std::size_t n = comps.size();
        for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (stayHook && !(c.hooks_ & stayHook)) continue;
            // An earlier handler may have switched either side off: no further events.
            if (called && (!live(selfRef, selfId) || !live(otherRef, otherId))) return;
            if (c.destroying() || !c.isActiveAndEnabled()) continue;
            called = true;
            Collider& other = *otherRef.get();
            if (e.trigger) {
                callHandler(c, true, phase, other, nullptr);
            } else {
                Rigidbody::Impl* ob = other.impl()->body;
                const Collision col{other.gameObject(), other, ob ? ob->self : nullptr, e.point,
                                    fromA ? e.normal : -e.normal};
                callHandler(c, false, phase, other, &col);
            }
        }
    }
}

} // namespace host
