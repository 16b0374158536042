/*
 * Checks easing curves and clip sampling on their own, then clips played by an Animator inside a
 * running engine. The pure tests sample positionAt, rotationAt and clipTime at chosen times. The
 * Rig tests build a scene with one animated object, advance it frame by frame and read its local
 * position, the animator's state and the events called.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

using namespace host;

namespace {

using Clip = TransformClip;

TEST(Ease, KeepsBothEndsAndStaysInside) {
    for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut}) {
        EXPECT_EQ(ease(e, 0), 0);
        EXPECT_EQ(ease(e, 1), 1);
        EXPECT_EQ(ease(e, -3), 0) << "clamped";
        EXPECT_EQ(ease(e, 4), 1) << "clamped";
        float last = 0;
        // Stepping by 0.05 gathers rounding error and may stop short of 1, so the end itself is
        // checked separately above.
        for (float u = 0.05f; u <= 1; u += 0.05f) {
            EXPECT_GE(ease(e, u), last) << "never goes back";
            last = ease(e, u);
        }
    }
    EXPECT_LT(ease(Ease::In, 0.5f), 0.5f);
    EXPECT_GT(ease(Ease::Out, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease(Ease::InOut, 0.5f), 0.5f);
}

Clip twoSegments() {
    Clip c;
    // A key's easing shapes the stretch that leads up to it. At time 2, halfway from key 1 to key
    // 3, ease-in-out gives 0.5 and so y 2. The clip is 3 long because of these keys, as the
    // rotation ends at 2.
    c.position = {{0, vec3(0)}, {1, vec3(10, 0, 0), Ease::Linear}, {3, vec3(10, 4, 0), Ease::InOut}};
    c.rotation = {{0, quat(1, 0, 0, 0)}, {2, eulerToQuat(vec3(0, 90, 0)), Ease::Linear}};
    return c;
}

TEST(TransformClip, SamplesItsKeysWithTheEasingOfTheKeyReached) {
    const Clip c = twoSegments();
    EXPECT_FLOAT_EQ(c.length(), 3);
    struct Case { float t; vec3 position; };
    for (const Case& k : {Case{-1, vec3(0)}, Case{0, vec3(0)}, Case{0.25f, vec3(2.5f, 0, 0)},
                          Case{1, vec3(10, 0, 0)}, Case{2, vec3(10, 2, 0)}, Case{3, vec3(10, 4, 0)},
                          Case{9, vec3(10, 4, 0)}})
        EXPECT_NEAR(glm::distance(*c.positionAt(k.t), k.position), 0, 1e-5f) << "at " << k.t;
    // Ease-in-out: slow near the keys.
    EXPECT_LT(c.positionAt(1.2f)->y, 0.4f * 0.2f * 4 + 1e-4f);
    // Rotation: half way through the turn, then held at the last key.
    EXPECT_NEAR(glm::degrees(glm::angle(*c.rotationAt(1))), 45, 0.01f);
    EXPECT_NEAR(glm::degrees(glm::angle(*c.rotationAt(3))), 90, 0.01f);
    EXPECT_FALSE(Clip{}.positionAt(1)) << "no keys, no pose";
}

TEST(TransformClip, ALoopStartsOverAfterItsLength) {
    Clip c = twoSegments();
    c.loop = true;
    // Four whole loops later the pose must be the same.
    for (float t : {0.5f, 2.25f})
        EXPECT_NEAR(glm::distance(*c.positionAt(t + 3 * 4), *c.positionAt(t)), 0, 1e-4f) << t;
    // Time before the start wraps backwards: -0.5 + 3 = 2.5.
    EXPECT_FLOAT_EQ(c.clipTime(-0.5f), 2.5f);
}

// An object with a controller whose states carry clips.
struct Rig : ::testing::Test {
    Rig() {
        // The scene's builder runs when the scene is loaded, so `anim` may be used only after
        // loadScene.
        engine.registerScene("s", [this](Scene& s) {
            GameObject& o = s.createObject("point");
            anim = &o.addComponent<Animator>();
        });
        engine.loadScene("s");
        Clip menu;
        menu.loop = true;
        menu.position = {{0, vec3(0, 1, 0)}, {2, vec3(0, 2, 0)}, {4, vec3(0, 1, 0)}};
        Clip move;
        move.position = {{0, vec3(0, 0, -10)}, {1, vec3(0, 0, 0), Ease::Linear}};
        anim->clips = {{"menu", menu}, {"move", move}};
        anim->play("menu");
        // The menu gives way to the move once "go" is set. The move needs no condition and goes on
        // to "done" when its clip ends. No clip is named "done", so nothing poses the object
        // there.
        anim->transitions = {{"menu", "move", [](const Animator& a) { return a.getBool("go"); }, false, 0.5f},
                             {"move", "done", {}, true}};
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    vec3 at() const { return anim->transform().localPosition(); }
    Engine engine;
    Animator* anim = nullptr;
};

TEST_F(Rig, AClipPosesItsObjectUntilItsEndAndThenLeavesItAlone) {
    frames(60);
    EXPECT_NEAR(at().y, 1.5f, 0.01f) << "the menu clip, a second in";
    anim->setBool("go", true);
    // One second for the move's clip and half a second to spare.
    frames(90);
    EXPECT_EQ(anim->state(), "done") << "left at the end of the move";
    EXPECT_NEAR(glm::distance(at(), vec3(0)), 0, 1e-5f) << "the move's end pose";
    anim->transform().setLocalPosition(vec3(7, 7, 7));
    frames(3);
    EXPECT_EQ(at(), vec3(7, 7, 7)) << "a finished clip no longer poses";
}

TEST_F(Rig, ATransitionBlendsFromThePoseTheObjectHad) {
    frames(60);
    const vec3 before = at();
    anim->setBool("go", true);
    vec3 last = before;
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, glm::distance(at(), last));
        last = at();
    }
    // The move itself goes 10 units a second: a step of 1/6 a frame at most,
    // where a cut to the clip's first key would be 10 units.
    EXPECT_LT(widest, 0.35f);
}

TEST_F(Rig, EventsComeOnceInTheirOrderEvenInALongFrame) {
    std::vector<std::string> called;
    anim->events = {{"move", 0.2f, [&] { called.push_back("a"); }},
                    {"move", 0.55f, [&] { called.push_back("b"); }},
                    {"move", 1.0f, [&] { called.push_back("end"); }},
                    {"menu", 0.5f, [&] { called.push_back("menu"); }}};
    anim->setBool("go", true);
    // One short frame to enter the move. The menu is left long before its event at 0.5 is due.
    frames(1);
    ASSERT_EQ(anim->state(), "move");
    // Long frames (a hitch; the clock takes at most a third of a second a frame).
    frames(2, 0.3);
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b"})) << "not the other state's event";
    // The first two long frames brought the move to about 0.6, past 0.2 and 0.55. These two take
    // it beyond 1.0, where the last event and the end of the clip fall together.
    frames(2, 0.3);
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b", "end"})) << "the last event before the state is left";
    EXPECT_EQ(anim->state(), "done");
    frames(30);
    EXPECT_EQ(called.size(), 3u);
}

TEST_F(Rig, UnscaledClipsPlayWhileTimeIsStopped) {
    frames(1);
    // Stops scaled time only. The animator must hold its pose until it is switched to unscaled
    // time below.
    engine.time().setTimeScale(0);
    const vec3 frozen = at();
    frames(30);
    EXPECT_EQ(at(), frozen) << "scaled time stands still";
    anim->updateMode = AnimatorUpdateMode::Unscaled;
    frames(30);
    EXPECT_NE(at(), frozen);
}

} // namespace
