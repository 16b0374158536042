#include "platform/animation/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace host {

void Animator::declare(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) declared_.emplace(n);
}

void Animator::checkDeclared(std::string_view name) const {
    if (declared_.count(name) || !reported_.emplace(name).second) return;
    log("animator on \"", gameObject().name, "\": parameter \"", name, "\" is not declared");
}

void Animator::setBool(const std::string& name, bool v) {
    checkDeclared(name);
    bools_[name] = v;
}

void Animator::setInteger(const std::string& name, int v) {
    checkDeclared(name);
    ints_[name] = v;
}

bool Animator::getBool(const std::string& name) const {
    checkDeclared(name);
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    checkDeclared(name);
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::play(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
    blend_ = 0;
    posedEnd_ = false;
}

bool Animator::clipEnded() const {
    auto it = clips.find(state_);
    return it == clips.end() || (!it->second.loop && stateTime_ >= it->second.length());
}

void Animator::lateUpdate() {
    // A disabled controller is frozen: the component's lateUpdate is not called.
    const float dt = updateMode == AnimatorUpdateMode::Unscaled ? time().unscaledDeltaTime() : time().deltaTime();
    const float before = stateTime_;
    stateTime_ += dt * speed;
    // The events come before the transitions, so that the last event of a clip
    // is called before a transition at its end leaves the state.
    if (!events.empty()) {
        const std::string playing = state_;
        for (auto& e : events) {
            // An event may switch the state or the controller off: the rest wait.
            if (state_ != playing || !enabled()) break;
            if (e.state == playing && e.time > before && e.time <= stateTime_ && e.operation) e.operation();
        }
    }
    for (auto& t : transitions) {
        if ((t.from.empty() || t.from == state_) && t.to != state_ && (t.when || t.atEnd) &&
            (!t.atEnd || clipEnded()) && (!t.when || t.when(*this))) {
            const Transform& own = transform();
            const vec3 fromPosition = own.localPosition();
            const quat fromRotation = own.localRotation();
            play(t.to);
            if (t.blend > 0) {
                blend_ = t.blend;
                blendFromPosition_ = fromPosition;
                blendFromRotation_ = fromRotation;
            }
            break;
        }
    }
    applyClip();
    if (onAnimatorIK) onAnimatorIK();
}

void Animator::applyClip() {
    auto it = clips.find(state_);
    if (it == clips.end() || posedEnd_) return;
    const TransformClip& clip = it->second;
    if (!clip.loop && stateTime_ >= clip.length()) posedEnd_ = true;
    std::optional<vec3> position = clip.positionAt(stateTime_);
    std::optional<quat> rotation = clip.rotationAt(stateTime_);
    if (blend_ > 0 && stateTime_ < blend_) {
        const float w = ease(Ease::InOut, stateTime_ / blend_);
        if (position) position = glm::mix(blendFromPosition_, *position, w);
        if (rotation) rotation = glm::slerp(blendFromRotation_, *rotation, w);
    }
    Transform& own = transform();
    if (position) own.setLocalPosition(*position);
    if (rotation) own.setLocalRotation(*rotation);
}

} // namespace host
