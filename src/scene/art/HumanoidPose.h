#pragma once
// Procedural poses for the jointed figure of Humanoid.h. The animation
// controller's flags pick a state through the pose rules (installed as the
// controller's transitions); HumanoidPose turns the state and its time into
// joint rotations every late update, cross-fading between states, and then
// reaches the arms toward the controller's hand goals.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/animation/Animator.h"
#include "platform/render/Registry.h"
#include "scene/art/Humanoid.h"

namespace art {

/// `state` applies when every flag of `allOf`, at least one of `anyOf` (if any
/// are listed) and none of `noneOf` is true; if `from` lists states, only while
/// one of them plays, and for at most `maxTime` seconds of it (0: no limit).
/// Rules are tried in order.
struct PoseRule {
    std::string state;
    std::vector<std::string> allOf;
    std::vector<std::string> anyOf;
    std::vector<std::string> from;
    std::vector<std::string> noneOf;
    float maxTime = 0;
};
using PoseRules = std::vector<PoseRule>;

/// The runner model's flags: death and capture first, then the menu, roll,
/// flight, jump, lane-change leans, the board and the run; idle otherwise.
/// "jump" may be cleared again a frame after take-off (the ground contact goes
/// on), so the jump holds until "down" (the landing) or for 3 s at most.
const PoseRules& runnerPoseRules();
/// The pursuer's flags: catching (unless "moving", set while the drawn figure
/// moves over the ground), jumping (held 0.7 s, however short the flag),
/// running ("play" or "moving"). Without a flag it keeps what it was doing, so
/// it goes on running once a chase has begun.
const PoseRules& pursuerPoseRules();

/// Adds one transition per state named in `rules` to the controller: the state
/// the rules choose for its flags (none when no rule applies: it stays).
void addPoseTransitions(host::Animator& animator, const PoseRules& rules);

enum class PoseKind { Idle, Run, Jump, Roll, LeanLeft, LeanRight, Bump, Board, Fly, Soar, Die, Caught, Catch };
/// The pose drawn for a controller state ("idle", "run", "jump", "roll",
/// "leanleft", "leanright", "bump", "board", "fly", "soar", "die", "caught", "catch");
/// any other state is drawn idle.
PoseKind poseKindFor(std::string_view state);

/// Local joint rotations as Euler degrees (host convention), plus a move of the
/// hips and the point the hips turn about (from the hip joint), both in
/// multiples of the hips' rest height.
struct Pose {
    host::vec3 hipsShift{0};
    host::vec3 spinCentre{0};
    std::array<host::vec3, kJointCount> euler{};
};
/// The pose of `kind` after `time` seconds in it, with the stride at `phase` radians.
Pose poseFor(PoseKind kind, float time, float phase);

/// Poses the figure it sits on (the root built by buildHumanoid) from an
/// animation controller. Freezes while the controller is disabled.
/// The probe "poses" reads the state each shown figure is drawn in, by name.
class HumanoidPose : public host::Component, public host::Registered<HumanoidPose> {
public:
    /// Unset: the controller on this object or the nearest parent.
    host::Ref<host::Animator> animator;
    float blendTime = 0.12f;  ///< seconds to cross-fade into a new state
    float strideRate = 2.2f;  ///< run cycles per second
    float reachTime = 0.15f;  ///< seconds for a hand to move onto (or off) its goal

    PoseKind kind() const { return kind_; }
    /// The controller state drawn at the last late update.
    const std::string& state() const { return state_; }

    void onCreate() override;
    void start() override;
    void lateUpdate() override;

private:
    void bind();
    void apply(const Pose& target, float blend);
    void reach(host::AvatarGoal goal, Joint upper, Joint lower, int hand, float dt);

    std::array<host::Ref<host::GameObject>, kJointCount> joints_;
    std::array<host::Ref<host::GameObject>, 2> hands_;
    std::array<float, 2> reachWeight_{};
    host::vec3 hipsRest_{0};
    std::array<host::quat, kJointCount> from_{};
    host::vec3 fromShift_{0};
    std::array<host::quat, kJointCount> applied_{};
    host::vec3 appliedShift_{0};
    PoseKind kind_ = PoseKind::Idle;
    std::string state_;
    float sinceChange_ = 1e6f;
    float phase_ = 0;
    bool bound_ = false;
};

} // namespace art
