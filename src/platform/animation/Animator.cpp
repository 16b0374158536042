/*
 * Runs a small state machine whose parameters live in vectors indexed by program-wide name
 * numbers. Each late update advances the state's clock, calls the events that were passed, takes
 * at most one transition, and then poses the object from the state's clip. Parameters are read by
 * the transition conditions, and the clock drives both the events and the clip, so the order of
 * these steps matters.
 */
#include "platform/animation/Animator.h"

#include <memory>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace host {

namespace {
// Every parameter name the program has used, by index. Names are never
// forgotten: there are only as many as the code spells out.
struct ParamNames {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Held by pointer so that the strings stay put when the vector grows; ParamId::name() hands
    // out references to them.
    std::vector<std::unique_ptr<std::string>> names;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> index;
};
ParamNames& paramNames() {
    // Built on first use, so a static ParamId in another source file can be constructed before
    // this file's own globals.
    static ParamNames table;
    return table;
}
} // namespace

ParamId::ParamId(std::string_view name) {
    ParamNames& t = paramNames();
    if (auto it = t.index.find(name); it != t.index.end()) {
        index_ = it->second;
        return;
    }
    index_ = static_cast<int>(t.names.size());
    t.names.push_back(std::make_unique<std::string>(name));
    t.index.emplace(*t.names.back(), index_);
}

const std::string& ParamId::name() const {
    static const std::string none;
    return index_ < 0 ? none : *paramNames().names[static_cast<std::size_t>(index_)];
}

void Animator::declare(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) declare(ParamId(n));
}

void Animator::declare(ParamId id) {
    // An empty id has index -1, which must not reach grow(): as an unsigned number it is no usable
    // position.
    if (id.index() >= 0) grow(declared_, id) = 1;
}

void Animator::checkDeclared(ParamId id) const {
    if (at(declared_, id) || at(reported_, id)) return;
    if (id.index() >= 0) grow(reported_, id) = 1;
    log("animator on \"", gameObject().name, "\": parameter \"", id.name(), "\" is not declared");
}

void Animator::setBool(ParamId id, bool v) {
    checkDeclared(id);
    ++revision_;
    // Stored as 2 or 1 because 0 marks the gaps that grow() leaves: setting index 3 first creates
    // three entries that bools() must skip.
    if (id.index() >= 0) grow(bools_, id) = v ? 2 : 1;
}

void Animator::setInteger(ParamId id, int v) {
    checkDeclared(id);
    ++revision_;
    if (id.index() >= 0) grow(ints_, id) = v;
}

bool Animator::getBool(ParamId id) const {
    checkDeclared(id);
    return at(bools_, id) == 2;
}

int Animator::getInteger(ParamId id) const {
    checkDeclared(id);
    return at(ints_, id);
}

std::map<std::string, bool> Animator::bools() const {
    std::map<std::string, bool> out;
    for (std::size_t i = 0; i < bools_.size(); ++i) {
        if (bools_[i] != 0) out.emplace(*paramNames().names[i], bools_[i] == 2);
    }
    return out;
}

void Animator::play(const std::string& state) {
    ++revision_;
    state_ = state;
    stateTime_ = 0;
    // Cancels any running blend, so a direct play() cuts straight to the new state. A transition
    // therefore sets its blend after calling this.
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
        // Copied because an event may call play() and overwrite state_. The window excludes its
        // start and includes its end: going from 0.48 to 0.52 calls an event at 0.5 once. The
        // clock is not wrapped for looping clips, so events do not repeat with each loop.
        const std::string playing = state_;
        for (auto& e : events) {
            // An event may switch the state or the controller off: the rest wait.
            if (state_ != playing || !enabled()) break;
            if (e.state == playing && e.time > before && e.time <= stateTime_ && e.operation) e.operation();
        }
    }
    for (auto& t : transitions) {
        // The first match in list order wins. Requiring a different target keeps a transition from
        // any state from restarting its own target every frame, and one with neither a condition
        // nor `atEnd` never fires.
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
    // Set before posing, so this pass still writes the end pose and later passes leave the object
    // free for other code to move.
    if (!clip.loop && stateTime_ >= clip.length()) posedEnd_ = true;
    std::optional<vec3> position = clip.positionAt(stateTime_);
    std::optional<quat> rotation = clip.rotationAt(stateTime_);
    if (blend_ > 0 && stateTime_ < blend_) {
        // With a blend of 0.5 s, 0.125 s into the state gives a fraction of 0.25 and an eased
        // weight of about 0.156.
        const float w = ease(Ease::InOut, stateTime_ / blend_);
        if (position) position = glm::mix(blendFromPosition_, *position, w);
        if (rotation) rotation = glm::slerp(blendFromRotation_, *rotation, w);
    }
    Transform& own = transform();
    if (position) own.setLocalPosition(*position);
    if (rotation) own.setLocalRotation(*rotation);
}

} // namespace host
