/*
 * Turns changes to an object's own active flag, its parent or its components into calls on its
 * scene, which does the actual bookkeeping.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

namespace host {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    parentChanged();
}

void GameObject::parentChanged() {
    const Transform* p = transform_.parent();
    bool deactivated = false;
    // A root counts as having an active parent; under an inactive parent, setActive(true) changes
    // the object's own flag but still passes false here.
    scene_->refreshActive(*this, p ? p->gameObject().activeInHierarchy_ : true, deactivated);
    // Tasks end with their owner's deactivation.
    if (deactivated) scene_->stopInactiveTasks();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move empties c; the owner is already set when the scene sees the component.
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->onComponentAdded(ref);
}

GameObject* GameObject::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace host
