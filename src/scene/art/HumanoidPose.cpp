/*
 * Chooses a figure's animation state from its controller's flags and poses the joints for that
 * state by formulas instead of recorded clips. addPoseTransitions compiles a rule table into
 * transitions that set the controller's state. HumanoidPose reads that state in lateUpdate, maps
 * it to a PoseKind, has poseFor compute target angles in degrees and eases the joints there from
 * the rotations shown when the state changed. Arm reaching comes last, on top of the finished
 * pose. The component remembers the pose without the reach, so a reach never feeds into the next
 * blend, and it must bind to the joints before it moves them.
 */
#include "scene/art/HumanoidPose.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "platform/Engine.h"
#include "runstate/AnimParams.h"

namespace art {

using host::quat;
using host::vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The rules with their flag names turned into indices, and the states they
// name numbered, so that choosing a pose looks no string up.
struct CompiledRules {
    struct Rule {
        int state;  // into `states`
        std::vector<host::ParamId> allOf, anyOf, noneOf;
        std::vector<std::string> from;
        // Zero means no limit. The limit is looked at only when `from` names a state, since it
        // measures the time spent in that state.
        float maxTime;
    };
    std::vector<std::string> states;
    std::vector<Rule> rules;

    explicit CompiledRules(const PoseRules& source) {
        auto ids = [](const std::vector<std::string>& names) { return std::vector<host::ParamId>(names.begin(), names.end()); };
        for (const PoseRule& r : source) {
            // A state named by several rules gets one number, at its first appearance: in the
            // runner's table the third rule reuses 0 for "caught", and 15 rules share 12 states.
            auto at = std::find(states.begin(), states.end(), r.state);
            // insert may move the storage, so the iterator has to be taken from its result before
            // the index is computed from it below.
            if (at == states.end()) at = states.insert(states.end(), r.state);
            rules.push_back({static_cast<int>(at - states.begin()), ids(r.allOf), ids(r.anyOf), ids(r.noneOf), r.from, r.maxTime});
        }
    }

    // An empty list sets no condition, so a rule with nothing but a state matches at any moment
    // and belongs at the end of a table.
    static bool matches(const Rule& r, const host::Animator& a) {
        if (!r.from.empty()) {
            if (std::find(r.from.begin(), r.from.end(), a.state()) == r.from.end()) return false;
            if (r.maxTime > 0 && a.stateTime() > r.maxTime) return false;
        }
        for (host::ParamId f : r.allOf)
            if (!a.getBool(f)) return false;
        for (host::ParamId f : r.noneOf)
            if (a.getBool(f)) return false;
        if (r.anyOf.empty()) return true;
        return std::any_of(r.anyOf.begin(), r.anyOf.end(), [&](host::ParamId f) { return a.getBool(f); });
    }

    /// The state chosen for the controller (index into `states`), or -1 to keep its own.
    int pick(const host::Animator& a) const {
        // Each state's transition asks in turn during one pass of the
        // controller: the flags, state and time are the same for all of them.
        const Seen now{a.slot(), a.generation(), a.revision(), a.stateTime()};
        // The answer is kept for one controller at one moment. Slot and generation are part of the
        // key because a single table serves several controllers, and without them one figure could
        // get another's answer. An answer of -1 is remembered as well.
        if (now == seen_) return picked_;
        seen_ = now;
        picked_ = -1;
        // The first match wins, which makes the order of the rules their priority.
        for (const Rule& r : rules)
            if (matches(r, a)) {
                picked_ = r.state;
                break;
            }
        return picked_;
    }

private:
    struct Seen {
        std::uint32_t slot = 0, generation = 0, revision = 0;
        // An elapsed time does not start below zero, so the first question is not mistaken for one
        // already answered.
        float time = -1;
        bool operator==(const Seen&) const = default;
    };
    // Changed inside the const pick on a table that controllers share, so the controllers using
    // one table have to be updated on one thread.
    mutable Seen seen_;
    mutable int picked_ = -1;
};

float smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

/// Shortest rotation turning unit vector `from` onto unit vector `to`.
quat fromTo(const vec3& from, const vec3& to) {
    const float d = glm::dot(from, to);
    // For nearly opposite vectors the cross product and 1 + d both approach zero and leave nothing
    // to normalize. A half turn about some perpendicular axis does the job; the axis crossed with
    // is chosen so that it is not close to parallel to `from`.
    if (d < -0.9999f) {
        const vec3 axis = std::abs(from.x) < 0.9f ? glm::normalize(glm::cross(from, vec3(1, 0, 0)))
                                                  : glm::normalize(glm::cross(from, vec3(0, 0, 1)));
        return glm::angleAxis(kPi, axis);
    }
    const vec3 c = glm::cross(from, to);
    // 1 + cos and the cross product are in the ratio of the half angle's cosine and sine, so
    // normalizing gives the rotation without trigonometry. At 90 degrees both parts have length 1
    // and become 0.707, the values for 45 degrees.
    return glm::normalize(quat(1 + d, c.x, c.y, c.z));
}

vec3& at(Pose& p, Joint j) { return p.euler[static_cast<std::size_t>(j)]; }

// Sign conventions: a limb hanging along -y swings forward (+z) with a negative
// x angle; the torso and head, pointing up, bend forward with a positive one.
// A positive z angle turns a hanging arm toward +x, so the left arm (at -x)
// lifts outward with a negative z and the right arm with a positive one.

void run(Pose& p, float phase) {
    // One turn of phase is a full stride of two steps. The absolute sine lifts the hips once for
    // each step, from -0.05 to 0.01 of the hip height.
    const float s = std::sin(phase), c = std::cos(phase);
    p.hipsShift.y = -0.05f + 0.06f * std::abs(s);
    at(p, Joint::Hips) = {0, 6 * s, 0};
    at(p, Joint::Torso) = {10, -14 * s, 0};
    // The turns about y cancel out, 6 - 14 + 8 = 0, so the head keeps facing ahead while hips and
    // shoulders twist against each other.
    at(p, Joint::Head) = {-6, 8 * s, 0};
    // Thigh moving forward past the vertical is when the knee folds most.
    at(p, Joint::UpperLegL) = {-40 * s, 0, 0};
    // The left thigh moves forward while the cosine is positive, so this knee folds then and the
    // right one in the other half. At phase 0 they stand at 85 and 15 degrees.
    at(p, Joint::LowerLegL) = {15 + 70 * std::max(0.0f, c), 0, 0};
    at(p, Joint::UpperLegR) = {40 * s, 0, 0};
    at(p, Joint::LowerLegR) = {15 + 70 * std::max(0.0f, -c), 0, 0};
    // Arms swing against the legs, elbows bent.
    at(p, Joint::UpperArmL) = {38 * s, 0, -8};
    at(p, Joint::LowerArmL) = {-80 - 12 * s, 0, 0};
    at(p, Joint::UpperArmR) = {-38 * s, 0, 8};
    at(p, Joint::LowerArmR) = {-80 + 12 * s, 0, 0};
}

void idle(Pose& p, float t) {
    // A breath takes about 3.5 seconds and the slow look from side to side about 10.5.
    const float breath = std::sin(t * 1.8f);
    at(p, Joint::Torso) = {1.5f * breath, 0, 0};
    at(p, Joint::Head) = {-2, 14 * std::sin(t * 0.6f), 0};
    at(p, Joint::UpperArmL) = {3, 0, -7 - 1.5f * breath};
    at(p, Joint::LowerArmL) = {-14, 0, 0};
    at(p, Joint::UpperArmR) = {3, 0, 7 + 1.5f * breath};
    at(p, Joint::LowerArmR) = {-14, 0, 0};
    at(p, Joint::UpperLegL) = {0, 0, -3};
    at(p, Joint::LowerLegL) = {2, 0, 0};
    at(p, Joint::UpperLegR) = {0, 0, 3};
    at(p, Joint::LowerLegR) = {2, 0, 0};
}

void jump(Pose& p, float t) {
    // A small extra kick that peaks at 6 degrees about 0.31 seconds in. The time stops at 0.6, so
    // in a longer flight the legs hold still instead of pedalling.
    const float kick = std::sin(std::min(t, 0.6f) * 5) * 6;
    p.hipsShift.y = 0.05f;
    at(p, Joint::Torso) = {8, 0, 0};
    at(p, Joint::Head) = {-10, 0, 0};
    at(p, Joint::UpperLegL) = {-65 - kick, 0, -4};
    at(p, Joint::LowerLegL) = {95, 0, 0};
    at(p, Joint::UpperLegR) = {-30 + kick, 0, 4};
    at(p, Joint::LowerLegR) = {80, 0, 0};
    at(p, Joint::UpperArmL) = {-135, 0, -30};
    at(p, Joint::LowerArmL) = {-25, 0, 0};
    at(p, Joint::UpperArmR) = {-125, 0, 30};
    at(p, Joint::LowerArmR) = {-25, 0, 0};
}

void roll(Pose& p, float t) {
    // One forward somersault in a tuck over the roll's half second, turning
    // about the middle of the tucked body so that it rolls along the ground.
    p.hipsShift = {0, -0.58f, -0.4f};
    p.spinCentre = {0, 0.1f, 0.4f};
    // The turn ends at 360 degrees, the same as upright, and the clamp in smooth01 holds it there
    // if the state lasts longer. A quarter of the way in, at 0.125 seconds, it has reached about
    // 56 degrees.
    at(p, Joint::Hips) = {360 * smooth01(t / 0.5f), 0, 0};
    at(p, Joint::Torso) = {55, 0, 0};
    at(p, Joint::Head) = {30, 0, 0};
    for (Joint j : {Joint::UpperLegL, Joint::UpperLegR}) at(p, j) = {-115, 0, 0};
    for (Joint j : {Joint::LowerLegL, Joint::LowerLegR}) at(p, j) = {130, 0, 0};
    at(p, Joint::UpperArmL) = {-70, 0, -10};
    at(p, Joint::UpperArmR) = {-70, 0, 10};
    for (Joint j : {Joint::LowerArmL, Joint::LowerArmR}) at(p, j) = {-70, 0, 0};
}

void lean(Pose& p, float phase, float side) {
    // The stride has to come first, because run assigns whole angle triples and would wipe out the
    // tilts set below.
    run(p, phase);
    // Into the turn; the outer arm flies out for balance.
    at(p, Joint::Hips).z = -7 * side;
    at(p, Joint::Torso).z = -14 * side;
    at(p, Joint::Head).z = 8 * side;
    if (side > 0) at(p, Joint::UpperArmL).z -= 30;
    else at(p, Joint::UpperArmR).z += 30;
}

void bump(Pose& p, float phase) {
    // Knocked sideways off a train or barrier: a flinch over the stride.
    run(p, phase);
    // Only the forward bend is replaced. The twist and the legs keep the running stride, so the
    // figure stumbles on without losing step.
    at(p, Joint::Torso).x = -10;
    at(p, Joint::Head) = {-16, 0, 0};
    at(p, Joint::UpperArmL) = {-40, 0, -55};
    at(p, Joint::UpperArmR) = {-40, 0, 55};
    at(p, Joint::LowerArmL) = {-60, 0, 0};
    at(p, Joint::LowerArmR) = {-60, 0, 0};
}

void board(Pose& p, float t) {
    const float sway = std::sin(t * 2.5f);
    p.hipsShift.y = -0.12f;
    at(p, Joint::Torso) = {22, 0, 4 * sway};
    at(p, Joint::Head) = {-16, 0, -3 * sway};
    at(p, Joint::UpperLegL) = {-32, 0, -6};
    at(p, Joint::LowerLegL) = {58, 0, 0};
    at(p, Joint::UpperLegR) = {-32, 0, 6};
    at(p, Joint::LowerLegR) = {58, 0, 0};
    at(p, Joint::UpperArmL) = {-15, 0, -42 - 6 * sway};
    at(p, Joint::LowerArmL) = {-25, 0, 0};
    // The sway has the same sign on both arms, so one rises as the other sinks, like a balancing
    // pole. In idle the signs are opposite and the arms open and close together.
    at(p, Joint::UpperArmR) = {-15, 0, 42 - 6 * sway};
    at(p, Joint::LowerArmR) = {-25, 0, 0};
}

void fly(Pose& p, float t) {
    const float sway = std::sin(t * 3);
    at(p, Joint::Torso) = {25, 0, 3 * sway};
    at(p, Joint::Head) = {-22, 0, 0};
    at(p, Joint::UpperLegL) = {15 + 6 * sway, 0, -4};
    at(p, Joint::LowerLegL) = {35, 0, 0};
    at(p, Joint::UpperLegR) = {5 - 6 * sway, 0, 4};
    at(p, Joint::LowerLegR) = {50, 0, 0};
    at(p, Joint::UpperArmL) = {-45, 0, -20};
    at(p, Joint::LowerArmL) = {-50, 0, 0};
    at(p, Joint::UpperArmR) = {-45, 0, 20};
    at(p, Joint::LowerArmR) = {-50, 0, 0};
}

void soar(Pose& p, float t) {
    // Stretched out flat, one fist ahead, turning about the chest so the
    // figure stays at the height it flies at.
    const float sway = std::sin(t * 2.2f);
    p.spinCentre = {0, 0.5f, 0};
    at(p, Joint::Hips) = {78, 0, 4 * sway};
    // Bends the head back against the 78 degrees of the body, leaving it about 23 degrees from
    // upright so that it looks where it flies.
    at(p, Joint::Head) = {-55, 0, 0};
    at(p, Joint::UpperArmR) = {-172, 0, 6};
    at(p, Joint::LowerArmR) = {-8, 0, 0};
    at(p, Joint::UpperArmL) = {12, 0, -10};
    at(p, Joint::LowerArmL) = {-10, 0, 0};
    at(p, Joint::UpperLegL) = {4 + 4 * sway, 0, -3};
    at(p, Joint::LowerLegL) = {12, 0, 0};
    at(p, Joint::UpperLegR) = {-2 - 4 * sway, 0, 3};
    at(p, Joint::LowerLegR) = {22, 0, 0};
}

void die(Pose& p, float t) {
    // Knocked onto the back, arms and legs spread.
    const float k = smooth01(t / 0.35f);
    // The angles below are scaled by the same k, so the fall starts from the rest pose and is
    // complete after 0.35 seconds. The hips come to rest at a fifth of their height.
    p.hipsShift.y = -0.8f * k;
    at(p, Joint::Hips) = {-82 * k, 0, 0};
    at(p, Joint::Torso) = {-4 * k, 0, 0};
    at(p, Joint::Head) = {18 * k, 0, 0};
    at(p, Joint::UpperLegL) = {-14 * k, 0, -12 * k};
    at(p, Joint::LowerLegL) = {24 * k, 0, 0};
    at(p, Joint::UpperLegR) = {-8 * k, 0, 12 * k};
    at(p, Joint::LowerLegR) = {10 * k, 0, 0};
    at(p, Joint::UpperArmL) = {-20 * k, 0, -75 * k};
    at(p, Joint::LowerArmL) = {-20 * k, 0, 0};
    at(p, Joint::UpperArmR) = {-30 * k, 0, 75 * k};
    at(p, Joint::LowerArmR) = {-35 * k, 0, 0};
}

void caught(Pose& p, float t) {
    // Held up and struggling.
    const float w = std::sin(t * 14);
    p.hipsShift.y = 0.04f;
    at(p, Joint::Torso) = {-12, 0, 0};
    at(p, Joint::Head) = {-10 + 4 * w, 0, 0};
    at(p, Joint::UpperArmL) = {-150 + 15 * w, 0, -20};
    at(p, Joint::LowerArmL) = {-30, 0, 0};
    at(p, Joint::UpperArmR) = {-150 - 15 * w, 0, 20};
    at(p, Joint::LowerArmR) = {-30, 0, 0};
    at(p, Joint::UpperLegL) = {-10 - 25 * w, 0, 0};
    at(p, Joint::LowerLegL) = {45 + 20 * w, 0, 0};
    at(p, Joint::UpperLegR) = {-10 + 25 * w, 0, 0};
    at(p, Joint::LowerLegR) = {45 - 20 * w, 0, 0};
}

// A fixed pose with no time in it; the lunge's movement comes from the blend into the state.
void grab(Pose& p) {
    // Lunging with both arms out in front.
    p.hipsShift.y = -0.06f;
    at(p, Joint::Torso) = {18, 0, 0};
    at(p, Joint::Head) = {-12, 0, 0};
    at(p, Joint::UpperArmL) = {-85, 0, 8};
    at(p, Joint::LowerArmL) = {-15, 0, 0};
    at(p, Joint::UpperArmR) = {-85, 0, -8};
    at(p, Joint::LowerArmR) = {-15, 0, 0};
    at(p, Joint::UpperLegL) = {-30, 0, 0};
    at(p, Joint::LowerLegL) = {35, 0, 0};
    at(p, Joint::UpperLegR) = {20, 0, 0};
    at(p, Joint::LowerLegR) = {20, 0, 0};
}

} // namespace

const PoseRules& runnerPoseRules() {
    // Read from top to bottom, first match wins: "die" with "cut" gives "caught", "die" alone
    // falls to the next rule, and "jump" beats "play". The last rule has no conditions, so one of
    // them applies whatever the flags are.
    static const PoseRules rules{
        {"caught", {"die", "cut"}, {}},
        {"die", {"die"}, {}},
        {"caught", {"cash"}, {}},
        {"idle", {"again"}, {}},
        {"roll", {}, {"nam", "downhavevan"}},
        {"soar", {"flylong"}, {}},
        {"fly", {"bay"}, {}},
        {"jump", {"jump"}, {}},
        {"jump", {}, {}, {"jump"}, {"down"}, 3},  // airborne until the landing
        {"bump", {"touchship"}, {}},
        {"leanright", {}, {"muvinftoright", "phaitruot"}},
        {"leanleft", {}, {"muvingtolef", "traitruot"}},
        {"board", {"van"}, {}},
        {"run", {"play"}, {}},
        {"idle", {}, {}},
    };
    return rules;
}

const PoseRules& pursuerPoseRules() {
    // Unlike the runner's table, this one has no catch-all, so when no rule matches the controller
    // keeps its state. A jump is held for up to 0.7 seconds after its flag drops and then gives
    // way to "run".
    static const PoseRules rules{
        // The catch is a lunge on the spot: moved along, the figure runs.
        {"catch", {"cut"}, {}, {}, {"moving"}},
        {"jump", {"jump"}, {}},
        {"jump", {}, {}, {"jump"}, {}, 0.7f},
        {"run", {}, {"play", "moving"}},
        // Ending a catch or a jump goes back to the chase, whatever "play" says now.
        {"run", {}, {}, {"catch", "jump"}},
    };
    return rules;
}

void addPoseTransitions(host::Animator& animator, const PoseRules& rules) {
    // One copy of the table, shared by the controller's transitions (and its clones').
    auto table = std::make_shared<const CompiledRules>(rules);
    // Declares the flags the rules ask about, so the controller knows them before the first
    // transition reads them.
    for (const PoseRule& r : rules)
        for (const auto* flags : {&r.allOf, &r.anyOf, &r.noneOf}) animator.declare(*flags);
    // One transition for each state rather than each rule. A transition is true only when pick
    // names its own index, so two of them cannot ask for different states at the same moment.
    for (std::size_t i = 0; i < table->states.size(); ++i)
        animator.transitions.push_back(
            {"", table->states[i], [table, i](const host::Animator& a) { return table->pick(a) == static_cast<int>(i); }});
}

// A name without a pose of its own falls back to Idle. lateUpdate asks only when the state
// changes, so a plain search will do.
PoseKind poseKindFor(std::string_view state) {
    struct Name { std::string_view name; PoseKind kind; };
    static constexpr Name names[] = {
        {"idle", PoseKind::Idle}, {"run", PoseKind::Run}, {"jump", PoseKind::Jump}, {"roll", PoseKind::Roll},
        {"leanleft", PoseKind::LeanLeft}, {"leanright", PoseKind::LeanRight}, {"bump", PoseKind::Bump}, {"board", PoseKind::Board},
        {"fly", PoseKind::Fly}, {"soar", PoseKind::Soar}, {"die", PoseKind::Die}, {"caught", PoseKind::Caught}, {"catch", PoseKind::Catch},
    };
    for (const Name& n : names)
        if (n.name == state) return n.kind;
    return PoseKind::Idle;
}

// The stride kinds take the phase and the others the time in the state. Nothing is remembered
// here, so the same arguments give the same pose.
Pose poseFor(PoseKind kind, float time, float phase) {
    Pose p;
    switch (kind) {
    case PoseKind::Idle: idle(p, time); break;
    case PoseKind::Run: run(p, phase); break;
    case PoseKind::Jump: jump(p, time); break;
    case PoseKind::Roll: roll(p, time); break;
    case PoseKind::LeanLeft: lean(p, phase, -1); break;
    case PoseKind::LeanRight: lean(p, phase, 1); break;
    case PoseKind::Bump: bump(p, phase); break;
    case PoseKind::Board: board(p, time); break;
    case PoseKind::Fly: fly(p, time); break;
    case PoseKind::Soar: soar(p, time); break;
    case PoseKind::Die: die(p, time); break;
    case PoseKind::Caught: caught(p, time); break;
    case PoseKind::Catch: grab(p); break;
    }
    return p;
}

void HumanoidPose::onCreate() {
    host::Probes& probes = host::probes();
    // The probe covers all live figures, so the first one created registers it and later ones
    // leave it alone.
    if (probes.has("poses")) return;
    // Reads the live instances only, so it stays valid after the scene is gone.
    probes.add("poses", [] {
        host::Json::Members shown;
        for (const HumanoidPose* p : all())
            if (p->isActiveAndEnabled() && !p->destroying()) shown.emplace_back(p->gameObject().name, p->state());
        // Sorting by name keeps the output independent of the order in which the figures were
        // created.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return host::Json(std::move(shown));
    });
}

void HumanoidPose::start() { bind(); }

void HumanoidPose::bind() {
    bound_ = true;
    // Only gaps are filled, so a controller assigned beforehand, such as one on an object above,
    // is kept. A joint that is not found stays null and is skipped when posing.
    if (!animator) animator = gameObject().getComponentInParent<host::Animator>();
    for (std::size_t i = 0; i < kJointCount; ++i) {
        if (!joints_[i]) joints_[i] = gameObject().findChild(jointPath(static_cast<Joint>(i)));
        if (joints_[i]) applied_[i] = joints_[i]->transform().localRotation();
    }
    // The hips' rest position has to be read before apply moves them, because it is both the base
    // and the scale of later shifts. It includes any foot lift.
    if (joints_[0]) hipsRest_ = joints_[0]->transform().localPosition();
    if (!hands_[0]) hands_[0] = gameObject().findChild("Hips/Torso/UpperArmL/LowerArmL/HandL");
    if (!hands_[1]) hands_[1] = gameObject().findChild("Hips/Torso/UpperArmR/LowerArmR/HandR");
    from_ = applied_;
}

void HumanoidPose::lateUpdate() {
    // Covers a first lateUpdate that comes before start.
    if (!bound_) bind();
    host::Animator* a = animator.get();
    if (a && !a->enabled()) return;  // a paused controller freezes the figure

    const bool unscaled = a && a->updateMode == host::AnimatorUpdateMode::Unscaled;
    const float dt = (unscaled ? host::time().unscaledDeltaTime() : host::time().deltaTime()) * (a ? a->speed : 1);
    // The mixed conditional yields a temporary string, and binding it to a const reference keeps
    // it alive to the end of the function.
    const std::string& state = a ? a->state() : std::string("idle");
    if (state != state_) {
        state_ = state;
        kind_ = poseKindFor(state);
        // The new blend starts from the rotations last applied, even halfway through an older
        // blend, so a quick change of state causes no jump.
        from_ = applied_;
        fromShift_ = appliedShift_;
        sinceChange_ = 0;
    } else {
        sinceChange_ += dt;
    }
    // The phase moves on only in the states built on run. Going from a run to a lean and back
    // therefore keeps the feet in step.
    if (kind_ == PoseKind::Run || kind_ == PoseKind::LeanLeft || kind_ == PoseKind::LeanRight || kind_ == PoseKind::Bump) {
        // Asks whether the flag is declared first, since a controller with other rules may not
        // have it.
        const float rate = strideRate * (a && a->isDeclared(anim::maxspeed) && a->getBool(anim::maxspeed) ? 1.35f : 1);
        // Wrapping at a full turn changes nothing in the sines and keeps the number small enough
        // to stay exact over a long run. At 1.5 strides a second, a frame of 1/60 second adds
        // about 0.157.
        phase_ = std::fmod(phase_ + 2 * kPi * rate * dt, 2 * kPi);
    }
    const float t = a ? a->stateTime() : sinceChange_;
    // A blend time of zero would divide by zero; it means the new pose applies at once.
    apply(poseFor(kind_, t, phase_), blendTime > 0 ? smooth01(sinceChange_ / blendTime) : 1);
    if (a) {
        reach(host::AvatarGoal::LeftHand, Joint::UpperArmL, Joint::LowerArmL, 0, dt);
        reach(host::AvatarGoal::RightHand, Joint::UpperArmR, Joint::LowerArmR, 1, dt);
    }
}

void HumanoidPose::apply(const Pose& target, float blend) {
    for (std::size_t i = 0; i < kJointCount; ++i) {
        host::GameObject* j = joints_[i].get();
        if (!j) continue;
        const quat q = glm::slerp(from_[i], host::eulerToQuat(target.euler[i]), blend);
        j->transform().setLocalRotation(q);
        applied_[i] = q;
    }
    appliedShift_ = glm::mix(fromShift_, target.hipsShift, blend);
    if (host::GameObject* hips = joints_[0].get()) {
        // The joint turns about its own pivot, which would carry the spin centre away; this shift
        // brings it back. For soar at 78 degrees the centre (0, 0.5, 0) moves to about (0, 0.104,
        // 0.489), so the hips move by (0, 0.396, -0.489). The blended rotation is used, so the
        // centre also holds still during a blend.
        const vec3 spin = target.spinCentre - applied_[0] * target.spinCentre;
        // Shifts are fractions of the hips' rest height, which lets one pose fit tall and short
        // figures.
        hips->transform().setLocalPosition(hipsRest_ + (appliedShift_ + spin) * hipsRest_.y);
    }
}

void HumanoidPose::reach(host::AvatarGoal goal, Joint upperJoint, Joint lowerJoint, int hand, float dt) {
    // Goals switch on and off at once; the hand eases onto them.
    const float wanted = std::clamp(animator->ikWeight(goal), 0.0f, 1.0f);
    float& weight = reachWeight_[static_cast<std::size_t>(hand)];
    const float step = reachTime > 0 ? dt / reachTime : 1;
    // Moves by at most one step and stops at the wanted weight. With a reach time of 0.2 seconds,
    // a frame of 0.016 changes it by 0.08. This comes before the early return, so the weight keeps
    // easing even when the arm cannot be posed.
    weight = wanted > weight ? std::min(wanted, weight + step) : std::max(wanted, weight - step);
    host::GameObject* upper = joints_[static_cast<std::size_t>(upperJoint)].get();
    host::GameObject* lower = joints_[static_cast<std::size_t>(lowerJoint)].get();
    host::GameObject* palm = hands_[static_cast<std::size_t>(hand)].get();
    if (weight <= 0 || !upper || !lower || !palm || !upper->transform().parent()) return;

    // Two-bone reach, worked out in the space of the shoulder's parent.
    host::Transform& body = *upper->transform().parent();
    const vec3 shoulder = upper->transform().localPosition();
    const float a = glm::length(lower->transform().localPosition());
    const float b = glm::length(palm->transform().localPosition());
    vec3 toGoal = body.inverseTransformPoint(animator->ikPosition(goal)) - shoulder;
    const float dist = glm::length(toGoal);
    if (dist < 1e-5f || a < 1e-5f || b < 1e-5f) return;
    const vec3 dir = toGoal / dist;
    // Keeps the distance within what the two bones can span, so that a triangle exists. With bones
    // of 0.27 and 0.284 it stays between about 0.014 and 0.554; a goal farther off gets a nearly
    // straight arm pointing at it.
    const float c = std::clamp(dist, std::abs(a - b) + 1e-4f, a + b - 1e-4f);

    // Elbows bend down and out, away from the body.
    const float side = shoulder.x < 0 ? -1.0f : 1.0f;
    vec3 pole = glm::normalize(vec3(0.5f * side, -1, -0.3f));
    // Removing the part along the arm leaves the direction in which the elbow bends. If the arm
    // points along the pole nothing remains, and the cross product below supplies another
    // perpendicular.
    vec3 perp = pole - glm::dot(pole, dir) * dir;
    if (glm::length(perp) < 1e-4f) perp = glm::cross(dir, vec3(1, 0, 0));
    perp = glm::normalize(perp);
    // The law of cosines gives the angle at the shoulder between the upper arm and the line to the
    // goal. For a = 0.27, b = 0.284 and c = 0.4 the cosine is about 0.705, or 45 degrees.
    const float cosA = std::clamp((a * a + c * c - b * b) / (2 * a * c), -1.0f, 1.0f);
    const vec3 upperDir = cosA * dir + std::sqrt(1 - cosA * cosA) * perp;
    const vec3 elbow = shoulder + a * upperDir;
    const vec3 lowerDir = glm::normalize(shoulder + c * dir - elbow);

    const quat qUpper = fromTo(vec3(0, -1, 0), upperDir);
    // The forearm is a child of the upper arm, so its direction has to be taken back through the
    // upper arm's rotation first.
    const quat qLower = fromTo(vec3(0, -1, 0), glm::normalize(glm::inverse(qUpper) * lowerDir));
    // Blends from the rotation that apply has just set, so reach must run after it in the same
    // frame. At weight 1 the pose's arm angles no longer count.
    upper->transform().setLocalRotation(glm::slerp(upper->transform().localRotation(), qUpper, weight));
    lower->transform().setLocalRotation(glm::slerp(lower->transform().localRotation(), qLower, weight));
}

} // namespace art
