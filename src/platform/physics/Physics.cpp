/*
 * Passes the game's physics calls on to the Bullet world and keeps each component's settings so
 * that they survive without one. Enabling a component hands its Impl to the current world. Setters
 * store the value in the component first and then, if impl_->world is set, have that world pick it
 * up; otherwise the value just waits here. Gravity falls back to a file-level vector in the same
 * way.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/BulletWorld.h"

namespace host {

namespace {
// Bullet needs a positive mass; 0 is kept as the smallest one.
constexpr float kMinMass = 1e-7f;
// World gravity for an engine without a physics world.
vec3 gFallbackGravity{0, -9.81f, 0};
} // namespace

vec3 gravity() {
    BulletWorld* w = BulletWorld::current();
    return w ? w->gravity() : gFallbackGravity;
}

void setGravity(const vec3& g) {
    if (BulletWorld* w = BulletWorld::current()) w->setGravity(g);
    else gFallbackGravity = g;
}

bool raycastStatic(const vec3& from, const vec3& to, RaycastHit* hit) {
    BulletWorld* w = BulletWorld::current();
    return w && w->raycastStatic(from, to, hit);
}

// ---- Rigidbody --------------------------------------------------------------

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>(*this)) {}

// The copy gets an Impl of its own, bound to itself, so the two never share a Bullet body.
// Velocity is read through the getter because a live body's speed may have moved on from the
// stored velocity_.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), impl_(std::make_unique<Impl>(*this)), velocity_(o.velocity()), useGravity_(o.useGravity_),
      kinematic_(o.kinematic_), mass_(o.mass_), freezeRotation_(o.freezeRotation_),
      interpolate_(o.interpolate_) {}

Rigidbody::~Rigidbody() {
    if (impl_->world) impl_->world->removeBody(*impl_);
}

vec3 Rigidbody::velocity() const {
    if (impl_->body) {
        const btVector3& v = impl_->body->getLinearVelocity();
        return {v.x(), v.y(), v.z()};
    }
    return velocity_;
}

void Rigidbody::setVelocity(const vec3& v) {
    velocity_ = v;
    if (impl_->body) {
        impl_->body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        impl_->body->activate(true);
    }
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (impl_->world) impl_->world->refreshBody(*impl_);
}

void Rigidbody::setMass(float m) {
    mass_ = std::max(m, kMinMass);
    if (impl_->world) impl_->world->refreshBody(*impl_);
}

void Rigidbody::setKinematic(bool on) {
    kinematic_ = on;
    if (impl_->world) impl_->world->refreshBody(*impl_);
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (impl_->world) impl_->world->refreshBody(*impl_);
}

void Rigidbody::setInterpolate(bool on) {
    interpolate_ = on;
    if (impl_->world) impl_->world->refreshLag(*impl_);
}

void Rigidbody::addForce(const vec3& f, ForceMode mode) {
    // Nothing reaches the body here: calls add up, with forces and impulses in separate sums. Two
    // forces of (0, 3, 0) leave (0, 6, 0) pending.
    if (mode == ForceMode::Force) impl_->pendingForce += f;
    else impl_->pendingImpulse += f;
}

void Rigidbody::onEnable() {
    if (BulletWorld* w = BulletWorld::current()) w->addBody(*impl_);
}

void Rigidbody::onDisable() {
    // Leaves the world recorded in impl_, not the current one, which may be another by now.
    if (impl_->world) impl_->world->removeBody(*impl_);
}

void Rigidbody::onDestroy() { onDisable(); }

// ---- Collider ---------------------------------------------------------------

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) {}

Collider::Collider(const Collider& o)
    : Component(o), impl_(std::make_unique<Impl>(*this)), center_(o.center_), trigger_(o.trigger_) {}

Collider::~Collider() {
    if (impl_->world) impl_->world->removeCollider(*impl_);
}

void Collider::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    // Another kind of contact: its pairs end silently and begin again as the new kind.
    if (BulletWorld* w = impl_->world) {
        w->removeCollider(*impl_);
        w->addCollider(*impl_);
    }
}

void Collider::setCenter(const vec3& c) {
    center_ = c;
    if (impl_->world) impl_->world->colliderChanged(*impl_);
}

// Once the world has linked a body, that one is the answer. Otherwise the search climbs from the
// collider's own object and takes the first body that is active and enabled; a disabled body on
// the way is passed over, so a parent's body can still be found.
Rigidbody* Collider::attachedRigidbody() const {
    if (impl_->body) return impl_->body->self;
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::shapeChanged() {
    // Set even with no world, so that the change is still on record when the collider joins one.
    impl_->shapeDirty = true;
    if (impl_->world) impl_->world->colliderChanged(*impl_);
}

void Collider::onEnable() {
    if (BulletWorld* w = BulletWorld::current()) w->addCollider(*impl_);
}

void Collider::onDisable() {
    if (impl_->world) impl_->world->removeCollider(*impl_);
}

void Collider::onDestroy() { onDisable(); }

} // namespace host
