#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace host {

class GameObject;
class BulletWorld;

enum class Space { Self, World };

/// How far the drawn pose of a body with interpolation on trails its physics
/// pose: the part of the last step's motion still to come. Kept by the physics.
struct DrawnLag {
    vec3 stepped{0};      ///< world position the last step left the body at
    vec3 motion{0};       ///< what that step moved it, units
    float remaining = 0;  ///< part of that step the frame has not reached yet, 0..1
    /// Offset from the physics position `now` to the drawn one.
    vec3 offset(const vec3& now) const;
};

/// Position, rotation and scale of a scene object relative to its parent.
/// World values are cached and recomputed when this or a parent changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent), units and degrees.
    const vec3& localPosition() const { return localPos_; }
    void setLocalPosition(const vec3& p);
    const quat& localRotation() const { return localRot_; }
    void setLocalRotation(const quat& q);
    const vec3& localScale() const { return localScale_; }
    void setLocalScale(const vec3& s);
    vec3 localEulerAngles() const { return quatToEuler(localRot_); }
    void setLocalEulerAngles(const vec3& deg) { setLocalRotation(eulerToQuat(deg)); }

    // World values.
    vec3 position() const;
    void setPosition(const vec3& p);
    quat rotation() const;
    void setRotation(const quat& q);
    vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const vec3& deg) { setRotation(eulerToQuat(deg)); }
    /// Product of the local scales up the hierarchy (no shear).
    vec3 lossyScale() const;
    const mat4& localToWorld() const;

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }

    /// Moves by `delta`, in the object's own axes (Self) or world axes.
    void translate(const vec3& delta, Space space = Space::Self);
    /// Rotates by Euler degrees, about the object's own axes (Self) or world axes.
    void rotate(const vec3& eulerDeg, Space space = Space::Self);
    /// Turns +z toward `target` with `up` as the up hint.
    void lookAt(const vec3& target, const vec3& up = kUp);

    vec3 transformPoint(const vec3& p) const;
    vec3 inverseTransformPoint(const vec3& p) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Re-parents; keeps the world position and rotation when `worldStays`.
    void setParent(Transform* parent, bool worldStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name; "a/b" walks down. Inactive children are found too.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;

    /// The pose to draw. Equal to the world pose, except under a body with
    /// interpolation on: there it is eased between the last two physics steps,
    /// so motion the physics makes moves a little every frame. Game logic reads
    /// position(); the renderer, cameras and followers of a moving object read
    /// these. Rotation is never eased (the game turns its bodies itself).
    vec3 drawnPosition() const { return position() + drawnOffset(); }
    mat4 drawnLocalToWorld() const;
    /// drawnPosition() - position(): zero unless under a body with interpolation on.
    vec3 drawnOffset() const;

    /// Bumped whenever the world placement of this object changes.
    std::uint32_t version() const { return version_; }

private:
    friend class Scene;
    friend class BulletWorld;
    void markDirty();
    void updateWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // Set by the physics while static colliders sit on this object: a change
    // of the world placement puts it once on `moves_`, until the physics has
    // looked at it (so that it never walks the statics that stayed put).
    std::vector<Transform*>* moves_ = nullptr;
    std::uint16_t watchers_ = 0;
    bool queued_ = false;
    std::vector<Transform*> children_;
    const DrawnLag* lag_ = nullptr;  // set while a body with interpolation is on this object
    vec3 localPos_{0};
    quat localRot_{1, 0, 0, 0};
    vec3 localScale_{1};
    std::uint32_t version_ = 0;
    mutable bool dirty_ = true;
    mutable vec3 worldPos_{0};
    mutable quat worldRot_{1, 0, 0, 0};
    mutable vec3 worldScale_{1};
    mutable mat4 matrix_{1};
};

} // namespace host
