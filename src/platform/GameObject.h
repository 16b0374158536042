/*
 * Keeps a scene node's components in an owning list, finds them by type with dynamic_cast, and
 * searches the tree through the transform's parent and children links. addComponent builds a
 * component, gives it a way to be cloned and hands it to attach; lookups by type then walk the
 * list in order and pass over components marked as destroying. Searches into children stop at
 * inactive objects unless told otherwise.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace host {

class Scene;

/// A node of the scene: name, tag, layer, active flag, transform, children and
/// components. Owned by its scene; hold it through Ref<GameObject>.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";  ///< compared exactly
    int layer = 0;                 ///< 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    /// Marked for destruction at the end of this frame.
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // The concrete type is known only here, so the copy function is stored now; a type that
        // can't be copied gets none from this call. The function returns a raw new object, which
        // its caller has to own.
        if constexpr (std::is_copy_constructible_v<T>)
            c->cloner_ = [](const Component& src) -> Component* { return new T(static_cast<const T&>(src)); };
        // Taken before the move, which leaves c null; the component itself stays where it is on
        // the heap.
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Parents come before their children. If this object is inactive and includeInactive is false,
    // the result is empty.
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The search starts at this object, so its own component wins over a parent's; active flags
    // play no part.
    template <class T> T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    // Unlike the lookups by type, this list can still hold components marked as destroying.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Child by name ("a/b" walks down), active or not.
    GameObject* findChild(std::string_view path) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        // Checked again at each level, so an inactive child cuts off its own subtree while its
        // siblings are still searched.
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void parentChanged();

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;  // hooks are held back while the tree is being built
    bool destroying_ = false;
};

} // namespace host
