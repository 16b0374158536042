#include "platform/animation/Animator.h"

#include "platform/Engine.h"

namespace host {

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::lateUpdate() {
    // A disabled controller is frozen: the component's lateUpdate is not called.
    const float dt = updateMode == AnimatorUpdateMode::Unscaled ? time().unscaledDeltaTime() : time().deltaTime();
    const float before = stateTime_;
    stateTime_ += dt * speed;
    for (auto& t : transitions) {
        if ((t.from.empty() || t.from == state_) && t.to != state_ && t.when && t.when(*this)) {
            play(t.to);
            break;
        }
    }
    if (!events.empty()) {
        const std::string playing = state_;
        for (auto& e : events)
            if (e.state == playing && e.time > before && e.time <= stateTime_ && e.operation) e.operation();
    }
    if (onAnimatorIK) onAnimatorIK();
}

} // namespace host
