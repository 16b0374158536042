#pragma once
#include <cstdint>
#include <string>

#include "platform/ClassValue.h"
#include "platform/Handle.h"
#include "platform/Task.h"

namespace host {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every behaviour attached to a scene object. The host calls the hooks;
/// each one is optional. See Engine.h for the order within a frame.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), hooks_(o.hooks_), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// The engine of the scene this component lives in.
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    /// Disabling stops update calls but not the component's tasks.
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    /// Starts a task owned by this component; it runs at once up to its first
    /// wait. Does nothing on an inactive object.
    TaskId startTask(Task task);
    void stopTask(TaskId id);

    // Hooks called by the host.
    virtual void onCreate() {}   ///< once, when the object first becomes active
    virtual void onEnable() {}   ///< each time it becomes enabled and active
    virtual void start() {}      ///< once, before the first update
    // The default per-frame hooks note that the class has none of its own, so
    // the scene stops calling them (see Scene's phase lists).
    virtual void update() { hooks_ &= ~kUpdateHook; }
    virtual void lateUpdate() { hooks_ &= ~kLateHook; }
    virtual void fixedUpdate() { hooks_ &= ~kFixedHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}  ///< only if onCreate ran
    virtual void onCollisionEnter(const Collision&) {}
    // Like the per-frame hooks: a stay goes on every physics step for every
    // touching pair, so the physics stops calling classes that have none.
    virtual void onCollisionStay(const Collision&) { hooks_ &= ~kCollisionStayHook; }
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) { hooks_ &= ~kTriggerStayHook; }
    virtual void onTriggerExit(Collider&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    /// The window lost focus or was minimised (true), or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class BulletWorld;
    using Cloner = Component* (*)(const Component&);
    static constexpr std::uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4, kTriggerStayHook = 8,
                                  kCollisionStayHook = 16;

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint64_t order_ = 0;    // creation order in its scene
    std::uint8_t hooks_ = kFixedHook | kUpdateHook | kLateHook | kTriggerStayHook | kCollisionStayHook;  // hooks it may have
    std::uint8_t listed_ = 0;    // phase lists it is on
    bool enabled_ = true;
    bool created_ = false;    // onCreate has run
    bool live_ = false;       // onEnable ran and onDisable has not
    bool started_ = false;
    bool queuedStart_ = false;
    bool destroying_ = false;
};

} // namespace host
