#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace host {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && owner_->live_) owner_->scene().syncComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

TaskId Component::startTask(Task task) {
    // The task runs up to its first wait now, perhaps outside any frame.
    Engine::Scope scope(engine());
    return engine().tasks().start(*this, std::move(task));
}
void Component::stopTask(TaskId id) { engine().tasks().stop(id); }

} // namespace host
