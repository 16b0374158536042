#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace host {

class Scene;
class Engine;

/// Something that can be cloned: a prefab (a function that builds an object
/// tree and returns its root) or a live object of the scene.
class Template {
public:
    using Builder = std::function<GameObject&(Scene&)>;
    Template() = default;
    Template(Builder b) : build_(std::move(b)) {}
    Template(GameObject& live) : live_(&live) {}
    Template(GameObject* live) : live_(live) {}

    explicit operator bool() const { return build_ || live_; }
    const Builder& builder() const { return build_; }
    GameObject* live() const { return live_.get(); }

private:
    Builder build_;
    Ref<GameObject> live_;
};

/// The objects of one loaded scene, in creation order.
class Scene {
public:
    Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// The engine that owns this scene.
    Engine& engine() const { return engine_; }

    /// A new active object at the origin; hooks of components added to it run
    /// as they are added (or when the enclosing build ends).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);

    /// Clones a template; the root is named like the original plus "(Clone)".
    /// Handles inside the cloned tree point into the clone.
    GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, const vec3& pos, const quat& rot, GameObject* parent = nullptr);

    /// Destroys at the end of this frame, or after `delay` scaled seconds.
    void destroy(GameObject& obj, float delay = 0);
    void destroy(Component& c);

    /// First active object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    /// First object with this name, active or not.
    GameObject* findAny(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T> T* findComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// While a build is open, created objects get their hooks only when the
    /// outermost build closes, so every component of a tree exists first.
    class Build {
    public:
        explicit Build(Scene& s) : s_(s) { ++s_.buildDepth_; }
        ~Build() { s_.closeBuild(); }
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;
    private:
        Scene& s_;
    };

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;

    // Frame phases, run by the engine only.
    void fixedUpdate();
    void startPending();
    void update();
    void lateUpdate();
    void flushDestroyed(double now);
    void applicationPause(bool paused);
    /// Destroys everything at once (scene unload).
    void clear();

    void closeBuild();
    void stopInactiveTasks();
    void syncComponent(Component& c);
    void syncTree(GameObject& o);
    void refreshActive(GameObject& o, bool parentActive, bool& deactivated);
    void onComponentAdded(Component& c);
    void enlist(Component& c);
    void compactPhases();
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    GameObject& cloneTree(GameObject& src, GameObject* parent, class CloneRemap& remap);

    std::string name_;
    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;   // creation order
    // Per phase (fixed, update, late): the components that take part, in
    // creation order, so that a frame costs nothing for the rest. A component
    // joins when it is live and started and leaves at the end of the frame
    // once it is neither, or once its class turned out to have no such hook.
    struct Phase {
        std::vector<Component*> items;
        std::size_t cursor = 0;      // the entry being called while walking
        std::uint64_t limit = 0;     // components from this order on joined during the walk
        bool walking = false;
    };
    Phase phases_[3];
    bool phasesStale_ = false;
    std::uint64_t nextOrder_ = 0;
    void walk(Phase& phase, std::uint8_t hook, void (Component::*call)());
    std::vector<Transform*> walkStack_;    // children being walked by refreshActive
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> pendingLive_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> destroyingObjects_;      // the queues' contents while they are emptied
    std::vector<Ref<Component>> destroyingComponents_;
    struct Delayed { Ref<GameObject> obj; double due; };
    std::vector<Delayed> delayed_;
    int buildDepth_ = 0;
    bool compactNeeded_ = false;
};

} // namespace host
