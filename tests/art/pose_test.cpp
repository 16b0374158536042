#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Characters.h"
#include "scene/art/HumanoidPose.h"

using namespace host;
using art::Joint;
using art::PoseKind;

namespace {

struct World {
    World() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    Engine engine;
};

GameObject& jointOf(GameObject& root, Joint j) { return *root.findChild(art::jointPath(j)); }

/// Lowest point of every mesh under `root`, in world space.
float lowestPoint(GameObject& root) {
    float low = 1e9f;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const mat4& m = r->transform().localToWorld();
        for (const Vertex& v : r->mesh->vertices) low = std::min(low, vec3(m * vec4(v.position, 1)).y);
    }
    return low;
}

} // namespace

TEST(PoseRules, TheRunnersFlagsPickTheState) {
    World w;
    GameObject& model = art::buildCharacter(w.engine.scene(), "nvchinh");
    Animator& anim = *model.getComponent<Animator>();
    struct Case { std::initializer_list<const char*> on; const char* state; };
    const Case cases[] = {
        {{}, "idle"},
        {{"play"}, "run"},
        {{"play", "again"}, "idle"},                  // menu idle beats the never-cleared "play"
        {{"play", "jump"}, "jump"},
        {{"play", "nam"}, "roll"},
        {{"play", "van", "downhavevan"}, "roll"},      // rolling off the board
        {{"play", "jump", "nam"}, "roll"},             // a roll in the air still tucks
        {{"play", "muvinftoright"}, "leanright"},
        {{"play", "muvingtolef"}, "leanleft"},
        {{"play", "van", "phaitruot"}, "leanright"},
        {{"play", "van", "traitruot"}, "leanleft"},
        {{"play", "jump", "muvingtolef"}, "jump"},
        {{"play", "van"}, "board"},
        {{"play", "bay"}, "fly"},
        {{"play", "flylong", "jump"}, "soar"},
        {{"play", "flylong", "bay"}, "soar"},
        {{"play", "cash"}, "caught"},                  // held, not yet dead
        {{"play", "die", "cash"}, "die"},              // head-on death
        {{"play", "die", "cut", "cash"}, "caught"},    // the catch holds the runner up
        {{"play", "die", "jump", "van"}, "die"},
        {{"play", "rungiay", "maxspeed"}, "run"},
        {{"play", "touchship", "muvingtolef"}, "bump"},  // knocked back out of a lane change
        {{"play", "touchship", "jump"}, "jump"},
    };
    for (const Case& c : cases) {
        for (const auto& [name, on] : std::map<std::string, bool>(anim.bools())) anim.setBool(name, false);
        anim.play("idle");  // each case on its own, from standing
        for (const char* f : c.on) anim.setBool(f, true);
        w.frames(1);
        std::string label;
        for (const char* f : c.on) label += std::string(f) + " ";
        EXPECT_EQ(anim.state(), c.state) << "flags: " << label;
        EXPECT_EQ(model.getComponent<art::HumanoidPose>()->kind(), art::poseKindFor(c.state)) << "flags: " << label;
    }
}

TEST(PoseRules, ThePursuerKeepsChasingOnceStarted) {
    World w;
    GameObject& model = art::buildPursuer(w.engine.scene());
    Animator& anim = *model.getComponent<Animator>();
    struct Step { std::initializer_list<const char*> on; int frames; const char* state; };
    const Step steps[] = {
        {{}, 1, "idle"},           // standing by before the run
        {{"play"}, 1, "run"},
        {{}, 1, "run"},            // "play" off once it has closed in: it still runs behind
        {{"jump"}, 1, "jump"},
        {{}, 20, "jump"},          // the flag was on for one frame: the leap goes on
        {{}, 30, "run"},           // and ends after 0.7 s
        {{"cut"}, 1, "catch"},
        {{"cut", "jump"}, 1, "catch"},
        {{}, 1, "run"},
    };
    for (const Step& s : steps) {
        for (const char* f : {"play", "jump", "cut"}) anim.setBool(f, false);
        for (const char* f : s.on) anim.setBool(f, true);
        w.frames(s.frames);
        EXPECT_EQ(anim.state(), s.state);
    }
}

TEST(PoseRules, TheRunnerStaysInTheJumpUntilItLands) {
    World w;
    Animator& anim = *art::buildCharacter(w.engine.scene(), "nvgirl").getComponent<Animator>();
    anim.setBool("play", true);
    anim.setBool("down", true);
    w.frames(2);
    ASSERT_EQ(anim.state(), "run");
    struct Step { std::initializer_list<const char*> on; int frames; const char* state; };
    const Step steps[] = {
        {{"jump"}, 1, "jump"},                 // take-off clears "down"
        {{}, 30, "jump"},                      // the ground contact cleared "jump" at once: still in the air
        {{"down"}, 1, "run"},                  // landed
        {{"jump"}, 1, "jump"},
        {{"muvingtolef"}, 10, "jump"},         // a lane change in the air keeps the jump
        {{}, 200, "run"},                      // no landing seen: the jump gives up after 3 s
        {{"muvinftoright", "down"}, 1, "leanright"},
    };
    for (const Step& s : steps) {
        for (const char* f : {"jump", "down", "muvingtolef", "muvinftoright"}) anim.setBool(f, false);
        for (const char* f : s.on) anim.setBool(f, true);
        w.frames(s.frames);
        EXPECT_EQ(anim.state(), s.state);
    }
}

TEST(HumanoidPose, EveryPoseMovesOnlyTheHipsAndKeepsTheBodyOnTheGround) {
    World w;
    GameObject& model = art::buildCharacter(w.engine.scene(), "nvgirl");
    w.frames(1);
    std::vector<vec3> rest;
    for (std::size_t i = 0; i < art::kJointCount; ++i)
        rest.push_back(jointOf(model, static_cast<Joint>(i)).transform().localPosition());
    const float restLow = lowestPoint(model);
    EXPECT_NEAR(restLow, 0, 0.03f) << "soles on the ground at rest";

    auto& pose = *model.getComponent<art::HumanoidPose>();
    Animator& anim = *model.getComponent<Animator>();
    struct Case { const char* state; float lowMin, lowMax; };
    // Lowest point of the figure: standing poses keep the feet near the ground,
    // the roll's ball touches it, the fallen figure lies on it.
    const Case cases[] = {
        {"idle", -0.05f, 0.05f},  {"run", -0.12f, 0.12f},  {"leanleft", -0.12f, 0.15f},
        {"leanright", -0.12f, 0.15f}, {"bump", -0.12f, 0.15f}, {"board", -0.1f, 0.1f}, {"roll", -0.2f, 0.2f},
        {"die", -0.2f, 0.2f},     {"catch", -0.12f, 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        anim.transitions.clear();  // hold the state whatever the flags say
        anim.play(c.state);
        for (int f = 0; f < 40; ++f) {
            w.frames(1);
            for (std::size_t i = 1; i < art::kJointCount; ++i)
                ASSERT_EQ(jointOf(model, static_cast<Joint>(i)).transform().localPosition(), rest[i])
                    << art::jointName(static_cast<Joint>(i)) << " came loose";
            if (f > 10) {
                const float low = lowestPoint(model);
                EXPECT_GE(low, c.lowMin) << "frame " << f;
                EXPECT_LE(low, c.lowMax) << "frame " << f;
            }
        }
        EXPECT_EQ(pose.kind(), art::poseKindFor(c.state));
    }
    // Lying down: the head is near the ground.
    anim.play("die");
    w.frames(60);
    EXPECT_LT(jointOf(model, Joint::Head).transform().position().y, 0.5f);
    // Jumping: the knees come up, so the feet rise above the ground.
    anim.play("jump");
    w.frames(20);
    EXPECT_GT(lowestPoint(model), 0.1f);
}

TEST(HumanoidPose, TheRunCycleSwingsTheLegsInTurn) {
    World w;
    GameObject& model = art::buildCharacter(w.engine.scene(), "nvchinh");
    model.getComponent<Animator>()->setBool("play", true);
    GameObject& footL = jointOf(model, Joint::LowerLegL);
    GameObject& footR = jointOf(model, Joint::LowerLegR);
    float leftAhead = 0, rightAhead = 0;
    for (int f = 0; f < 120; ++f) {
        w.frames(1);
        const float dz = footL.transform().position().z - footR.transform().position().z;
        leftAhead = std::max(leftAhead, dz);
        rightAhead = std::max(rightAhead, -dz);
    }
    // Both legs take the lead by a good stride within two seconds.
    EXPECT_GT(leftAhead, 0.25f);
    EXPECT_GT(rightAhead, 0.25f);
}

TEST(HumanoidPose, HandsReachTheirGoals) {
    World w;
    GameObject& model = art::buildPursuer(w.engine.scene());
    model.transform().setPosition({3, 0, 10});
    model.transform().setEulerAngles({0, 120, 0});
    Animator& anim = *model.getComponent<Animator>();
    anim.transitions.clear();
    anim.play("catch");  // a still pose: the free hand must not move
    GameObject& handL = *model.findChild("Hips/Torso/UpperArmL/LowerArmL/HandL");
    GameObject& handR = *model.findChild("Hips/Torso/UpperArmR/LowerArmR/HandR");
    w.frames(20);
    const vec3 shoulderL = jointOf(model, Joint::UpperArmL).transform().position();
    const vec3 restR = handR.transform().position();

    struct Case { vec3 offset; bool reachable; };
    for (Case c : {Case{{0.1f, -0.2f, 0.3f}, true}, Case{{0.4f, 0.1f, 0.2f}, true}, Case{{0, 0.35f, 0.1f}, true},
                   Case{{2, 0, 2}, false}}) {
        const vec3 goal = shoulderL + c.offset;
        anim.setIKPosition(AvatarGoal::LeftHand, goal);
        anim.setIKPositionWeight(AvatarGoal::LeftHand, 1);
        w.frames(12);  // the hand eases onto its goal
        const vec3 hand = handL.transform().position();
        if (c.reachable) {
            EXPECT_LT(glm::distance(hand, goal), 0.01f) << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        } else {
            // Out of reach: the straightened arm points at the goal.
            const vec3 toHand = glm::normalize(hand - shoulderL), toGoal = glm::normalize(goal - shoulderL);
            EXPECT_GT(glm::dot(toHand, toGoal), 0.999f);
        }
        // The other hand has no goal and stays where the pose puts it.
        EXPECT_LT(glm::distance(handR.transform().position(), restR), 1e-4f);
    }
    anim.setIKPositionWeight(AvatarGoal::LeftHand, 0);
    w.frames(12);
    EXPECT_GT(glm::distance(handL.transform().position(), shoulderL + vec3(2, 0, 2)), 1);
}

TEST(HumanoidPose, APausedControllerFreezesTheFigure) {
    World w;
    GameObject& model = art::buildCharacter(w.engine.scene(), "nvgau");
    Animator& anim = *model.getComponent<Animator>();
    anim.setBool("play", true);
    w.frames(10);
    GameObject& thigh = jointOf(model, Joint::UpperLegL);
    anim.setEnabled(false);
    const quat held = thigh.transform().localRotation();
    w.frames(10);
    EXPECT_EQ(thigh.transform().localRotation(), held);
    anim.setEnabled(true);
    w.frames(10);
    EXPECT_NE(thigh.transform().localRotation(), held);
}

TEST(HumanoidPose, AClonePosesItsOwnJoints) {
    World w;
    GameObject& original = art::buildCharacter(w.engine.scene(), "nvchinh");
    GameObject& copy = w.engine.scene().instantiate(Template(original));
    w.frames(1);
    original.getComponent<Animator>()->setBool("play", false);
    copy.getComponent<Animator>()->setBool("play", true);
    copy.getComponent<Animator>()->setBool("nam", true);
    w.frames(12);
    EXPECT_EQ(original.getComponent<art::HumanoidPose>()->kind(), PoseKind::Idle);
    EXPECT_EQ(copy.getComponent<art::HumanoidPose>()->kind(), PoseKind::Roll);
    // The copy is turning over in its roll; the original stands upright.
    const vec3 upCopy = jointOf(copy, Joint::Hips).transform().up();
    const vec3 upOriginal = jointOf(original, Joint::Hips).transform().up();
    EXPECT_LT(upCopy.y, 0.5f);
    EXPECT_GT(upOriginal.y, 0.99f);
}

TEST(PoseRules, FiguresSharingTheRulesEachTakeTheStateOfTheirOwnFlags) {
    World w;
    GameObject& original = art::buildCharacter(w.engine.scene(), "nvchinh");
    original.getComponent<Animator>()->setBool("play", true);
    w.frames(1);
    GameObject& copy = w.engine.scene().instantiate(Template(original));
    // The same number of changes on each, in the same frame, at the same state time.
    original.getComponent<Animator>()->setBool("nam", true);
    copy.getComponent<Animator>()->setBool("van", true);
    w.frames(1);
    EXPECT_EQ(original.getComponent<Animator>()->state(), "roll");
    EXPECT_EQ(copy.getComponent<Animator>()->state(), "board");
}

TEST(PoseRules, ATableOfTheScenesOwnKeepsWorkingAfterItIsGone) {
    World w;
    GameObject& o = w.engine.scene().createObject("model");
    Animator& anim = o.addComponent<Animator>();
    {
        const art::PoseRules local{{"roll", {"duck"}, {}}, {"run", {}, {"go", "dash"}}};
        art::addPoseTransitions(anim, local);
    }
    anim.setBool("dash", true);
    w.frames(1);
    EXPECT_EQ(anim.state(), "run");
    anim.setBool("duck", true);
    w.frames(1);
    EXPECT_EQ(anim.state(), "roll");
    // No rule matches: the state stays.
    anim.setBool("duck", false);
    anim.setBool("dash", false);
    w.frames(1);
    EXPECT_EQ(anim.state(), "roll");
}

TEST(HumanoidPose, ThePosesProbeNamesTheStateOfEachShownFigure) {
    World w;
    GameObject& runner = art::buildCharacter(w.engine.scene(), "nvgirl");
    GameObject& hidden = art::buildCharacter(w.engine.scene(), "nvgau");
    art::buildPursuer(w.engine.scene()).getComponent<Animator>()->setBool("play", true);
    hidden.setActive(false);
    runner.getComponent<Animator>()->setBool("nam", true);
    w.frames(2);
    ASSERT_TRUE(w.engine.probes().has("poses"));
    EXPECT_EQ(w.engine.probes().get("poses").dump(), R"({"Pursuer": "run", "nvgirl": "roll"})");
}
