#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/animation/TransformClip.h"

namespace host {

enum class AvatarGoal { LeftHand, RightHand };

/// A controller parameter's name, turned once into a small number shared by the
/// whole program, so that controllers read and set it by index instead of
/// looking a string up every frame. Make one per name where it is used often
/// (a static) and pass it instead of the string.
class ParamId {
public:
    ParamId() = default;
    ParamId(std::string_view name);
    ParamId(const char* name) : ParamId(std::string_view(name)) {}
    ParamId(const std::string& name) : ParamId(std::string_view(name)) {}
    /// 0, 1, 2... in the order names were first seen; -1 for none.
    int index() const { return index_; }
    const std::string& name() const;
    bool operator==(const ParamId&) const = default;

private:
    int index_ = -1;
};
enum class AnimatorUpdateMode { Scaled, Unscaled };

/// An animation controller: named parameters, named states with transitions
/// that the scene defines, and a clock. Poses are procedural: whoever draws the
/// model asks for the current state and its time. A state may also have a
/// keyframed transform clip, which then poses the controller's own object.
class Animator : public Component {
public:
    /// A transition fires when its condition holds while `from` plays
    /// ("" matches any state). With `atEnd` it waits, too, for the state's
    /// clip to have played to its end. For `blend` seconds after it fires, the
    /// new state's clip is faded in from the pose the object had.
    struct Transition {
        std::string from;
        std::string to;
        std::function<bool(const Animator&)> when;
        bool atEnd = false;
        float blend = 0;
    };
    /// Calls `operation` when `state` has played for `time` seconds (time > 0).
    /// The events one frame passes are called in the order of the list.
    struct Event {
        std::string state;
        float time;
        std::function<void()> operation;
    };

    /// The parameters this controller has; flags and integers share the list.
    /// Setting or reading any other logs a diagnostic (once per name), so a
    /// mistyped name shows instead of quietly giving a wrong pose.
    void declare(std::initializer_list<std::string_view> names);
    template <class R> void declare(const R& names) {
        for (const auto& n : names) declare(ParamId(n));
    }
    void declare(ParamId id);
    bool isDeclared(ParamId id) const { return at(declared_, id) != 0; }

    void setBool(ParamId id, bool v);
    bool getBool(ParamId id) const;
    void setInteger(ParamId id, int v);
    int getInteger(ParamId id) const;
    /// Every flag that has been set, by name.
    std::map<std::string, bool> bools() const;
    /// Bumped by every set and every change of state: a pass that sees the same
    /// revision and state time sees the same flags and state.
    std::uint32_t revision() const { return revision_; }

    /// Switches to a state at once, from its start.
    void play(const std::string& state);
    const std::string& state() const { return state_; }
    /// Seconds the current state has played.
    float stateTime() const { return stateTime_; }
    float speed = 1;

    bool applyRootMotion = true;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

    void setIKPosition(AvatarGoal g, const vec3& p) { goals_[static_cast<int>(g)].position = p; }
    void setIKPositionWeight(AvatarGoal g, float w) { goals_[static_cast<int>(g)].weight = w; }
    vec3 ikPosition(AvatarGoal g) const { return goals_[static_cast<int>(g)].position; }
    float ikWeight(AvatarGoal g) const { return goals_[static_cast<int>(g)].weight; }
    /// Called at each animation pass, before the pose is taken; sets hand goals.
    std::function<void()> onAnimatorIK;

    std::vector<Transition> transitions;
    std::vector<Event> events;
    /// Transform clips by state name. A clip that is not looping poses its
    /// object until its end, once more at its end, and then leaves it alone.
    std::map<std::string, TransformClip> clips;
    /// The current state's clip has played to its end (true for a state without one).
    bool clipEnded() const;

    void lateUpdate() override;

private:
    void applyClip();
    struct Goal { vec3 position{0}; float weight = 0; };
    void checkDeclared(ParamId id) const;
    template <class T> static T at(const std::vector<T>& v, ParamId id) {
        const auto i = static_cast<std::size_t>(id.index());
        return id.index() >= 0 && i < v.size() ? v[i] : T{};
    }
    template <class T> static T& grow(std::vector<T>& v, ParamId id) {
        const auto i = static_cast<std::size_t>(id.index());
        if (i >= v.size()) v.resize(i + 1);
        return v[i];
    }
    // By parameter index.
    std::vector<std::uint8_t> declared_;
    mutable std::vector<std::uint8_t> reported_;  // undeclared names already logged
    std::vector<std::int8_t> bools_;              // 0 never set, 1 false, 2 true
    std::vector<int> ints_;
    std::uint32_t revision_ = 0;
    std::string state_ = "idle";
    float stateTime_ = 0;
    Goal goals_[2];
    // The pose a transition's blend starts from.
    float blend_ = 0;
    vec3 blendFromPosition_{0};
    quat blendFromRotation_{1, 0, 0, 0};
    bool posedEnd_ = false;  // a finished clip has posed its end
};

} // namespace host
