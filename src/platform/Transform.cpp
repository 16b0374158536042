/*
 * Stores each object's pose relative to its parent and works out the world pose only when it is
 * read. A local setter marks the whole subtree dirty, and the next world read refreshes the
 * ancestors first, then caches its own result. World-space setters convert into the parent's space
 * and end in the local setters, so both routes share one invalidation. The drawn pose is a
 * world-space offset added on top and never enters the cache.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace host {

void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    if (moves_ && !queued_) {
        queued_ = true;
        moves_->push_back(this);
    }
    // Descends even if this object was dirty already, since each change must bump the version of
    // every descendant.
    for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent's cached fields are read directly below, so they have to be current first.
        parent_->updateWorld();
        worldRot_ = parent_->worldRot_ * localRot_;
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPos_ = vec3(parent_->matrix_ * vec4(localPos_, 1));
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        worldPos_ = localPos_;
    }
    // Translation, rotation and scale written straight in: the same numbers as
    // multiplying the three matrices, without two full matrix products.
    mat4 m = glm::mat4_cast(worldRot_);
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = vec4(worldPos_, 1);
    matrix_ = m;
    dirty_ = false;
}

void Transform::setLocalPosition(const vec3& p) { localPos_ = p; markDirty(); }
void Transform::setLocalRotation(const quat& q) { localRot_ = glm::normalize(q); markDirty(); }
void Transform::setLocalScale(const vec3& s) { localScale_ = s; markDirty(); }

vec3 Transform::position() const { updateWorld(); return worldPos_; }
quat Transform::rotation() const { updateWorld(); return worldRot_; }
vec3 Transform::lossyScale() const { updateWorld(); return worldScale_; }
const mat4& Transform::localToWorld() const { updateWorld(); return matrix_; }

void Transform::setPosition(const vec3& p) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::translate(const vec3& d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(const vec3& eulerDeg, Space space) {
    const quat r = eulerToQuat(eulerDeg);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    setRotation(space == Space::Self ? rotation() * r : r * rotation());
}

void Transform::lookAt(const vec3& target, const vec3& up) {
    const vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    const vec3 fwd = glm::normalize(f);
    vec3 right = glm::cross(up, fwd);
    // Looking straight along `up` makes the cross product vanish, so kForward serves as the hint.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(kForward, fwd);
    right = glm::normalize(right);
    const vec3 u = glm::cross(fwd, right);
    setRotation(glm::quat_cast(glm::mat3(right, u, fwd)));
}

vec3 DrawnLag::offset(const vec3& now) const {
    // A move made after the step that takes back part of its motion (a clamp,
    // a snap onto a lane) takes back as much of what is left to draw, so the
    // drawn pose never swings back past where the logic put the body.
    vec3 m = motion;
    const vec3 moved = now - stepped;
    // Per axis, a step of +1 to x = 10 followed by a clamp to 9.6 leaves m = 0.6; with half the
    // step remaining the offset is -0.3. The two branches keep the lower bound of std::clamp below
    // the upper.
    for (int i = 0; i < 3; ++i) m[i] = motion[i] < 0 ? std::clamp(m[i] + moved[i], motion[i], 0.0f)
                                                      : std::clamp(m[i] + moved[i], 0.0f, motion[i]);
    return -remaining * m;
}

vec3 Transform::drawnOffset() const {
    vec3 off(0);
    for (const Transform* t = this; t; t = t->parent_)
        if (t->lag_) off += t->lag_->offset(t->position());
    return off;
}

mat4 Transform::drawnLocalToWorld() const {
    mat4 m = localToWorld();
    m[3] += vec4(drawnOffset(), 0);
    return m;
}

vec3 Transform::transformPoint(const vec3& p) const { return vec3(localToWorld() * vec4(p, 1)); }

vec3 Transform::inverseTransformPoint(const vec3& p) const {
    return vec3(glm::inverse(localToWorld()) * vec4(p, 1));
}

void Transform::setParent(Transform* parent, bool worldStays) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, while the old parent still defines the world pose. Local scale
    // is kept as it is, so the world scale may change.
    const vec3 wp = position();
    const quat wr = rotation();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldStays) {
        localPos_ = parent_ ? parent_->inverseTransformPoint(wp) : wp;
        localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
    }
    markDirty();
    owner_->parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name == head) {
            if (slash == std::string_view::npos) return c;
            // A failed descent goes on to the next sibling, so "a/b" is found under a second "a"
            // when the first has no "b".
            if (Transform* t = c->find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// An object counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace host
