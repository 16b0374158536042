#pragma once
// Rigid-body physics as the game sees it. No Bullet type appears here.
//
// The rules the game can rely on:
// - One step per fixed update (0.02 s of scaled time). The step starts from
//   where things stand after the frame's moves.
// - Two colliders touch in a step when they are at most 2 mm apart where the
//   step leaves them, or when the step stopped or pushed a body against the
//   other (a body glancing off a corner ends clear of it, yet it hit it). So a
//   body that takes off gets its end in the step that lifts it, and one that
//   lands begins in the step that lands it. Each touching pair
//   gives begin, then stay every step, then end; events of a step are
//   delivered after it, pair by pair in the order the colliders were enabled,
//   the earlier-enabled side first, to the enabled components of both objects
//   (and of each side's body object, when that is another object).
// - Solid events need a body on one side; trigger events (either side a
//   trigger) need a body (kinematic or not) on one side. Statics never meet.
// - Disabling, deactivating or destroying a collider ends its contacts with no
//   end event, and no event reaches it or its pairs afterwards in that step.
// - A body moved by setting its position keeps its velocity and is pushed out
//   of what it overlaps by the next step, with no speed left behind.
//   Contacts are kept up to 0.5 units early, so a body slower than 25 units/s
//   neither sinks into a surface nor passes through it.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace host {

class GameObject;
class Collider;
class Rigidbody;
class BulletWorld;

enum class ForceMode { Force, Impulse };

/// A solid contact, as seen from one side: everything names the other side.
struct Collision {
    GameObject& gameObject;  ///< the other object
    Collider& collider;      ///< the other collider
    Rigidbody* rigidbody;    ///< the other body, if it has one
    vec3 point{0};           ///< a contact point, world units
    vec3 normal{0};          ///< from the other side toward this one
};

/// One world gravity vector, units/s^2; a change applies at once to every body
/// with gravity on.
vec3 gravity();
void setGravity(const vec3& g);

/// What a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0};
    vec3 normal{0};    ///< of the surface met, facing the ray
    float distance = 0;
};
/// The first solid static collider (the track and its obstacles: no bodies, no
/// triggers) on the segment from `from` to `to`, where the last physics step
/// left it. False, and `hit` untouched, when there is none.
bool raycastStatic(const vec3& from, const vec3& to, RaycastHit* hit = nullptr);

/// A rigid body. Its colliders are those on its object and on children that
/// have no body of their own; their contacts report to this body's object too.
/// Setting the object's position or rotation (or moving its parent) teleports
/// the body at the next step, velocity kept. Rotation is frozen unless `setFreezeRotation(false)`:
/// the game turns its bodies itself. No friction and no bounce: velocities are
/// the game's own.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody&);
    ~Rigidbody() override;

    /// A velocity that is set reads back unchanged until the next step.
    vec3 velocity() const;
    void setVelocity(const vec3& v);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// A mass of 0 is kept as the smallest positive mass.
    float mass() const { return mass_; }
    void setMass(float m);
    /// Kinematic bodies follow their transform and are not pushed.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    /// A one-off push, applied at the next step: Force as if it acted for one
    /// fixed step (units/s^2 times mass), Impulse as a change of momentum. The
    /// velocity reads back unchanged until that step.
    void addForce(const vec3& f, ForceMode mode = ForceMode::Force);
    /// Frozen (the default): contacts never turn the body.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Off by default. On: the body and everything under it are drawn eased
    /// between its last two steps (Transform::drawnPosition), one step behind,
    /// so that motion the physics makes is smooth at any frame rate; the
    /// transform itself keeps the physics pose. Moves made by setting the
    /// position are drawn at once.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool on);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;

private:
    friend class BulletWorld;
    // The world's side of the body, for the physics code only.
    Impl* impl() const { return impl_.get(); }
    std::unique_ptr<Impl> impl_;
    vec3 velocity_{0};  // kept while the body is outside a world
    bool useGravity_ = true;
    bool kinematic_ = false;
    float mass_ = 1;
    bool freezeRotation_ = true;
    bool interpolate_ = false;
};

/// Base of the collider shapes. `isTrigger` colliders report overlaps only.
/// A collider whose object and parents carry no body is static: moving its
/// object moves it at the next step. Shapes scale with the object's lossy scale.
/// Events need a body on at least one side; they reach the enabled components
/// of both objects (and of the owning bodies' objects) after each fixed step.
/// Disabling, deactivating or destroying a collider ends its contacts silently;
/// so does turning it into a trigger or back (they begin again as the new kind).
class Collider : public Component {
public:
    Collider();
    Collider(const Collider&);
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    /// Centre in the object's own axes.
    const vec3& center() const { return center_; }
    void setCenter(const vec3& c);
    /// The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;

protected:
    /// Tells the world that the shape's parameters changed.
    void shapeChanged();

private:
    friend class BulletWorld;
    // The world's side of the shape, for the physics code only.
    Impl* impl() const { return impl_.get(); }
    std::unique_ptr<Impl> impl_;
    vec3 center_{0};
    bool trigger_ = false;
};

class BoxCollider : public Collider {
public:
    /// Full extents in the object's own axes.
    const vec3& size() const { return size_; }
    void setSize(const vec3& s) { size_ = s; shapeChanged(); }
private:
    vec3 size_{1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }
private:
    float radius_ = 0.5f;
};

/// Capsule along the object's y axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; shapeChanged(); }
private:
    float radius_ = 0.5f;
    float height_ = 2;
};

} // namespace host
