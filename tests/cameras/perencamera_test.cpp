/*
 * Drives the camera point after a runner held at chosen places and checks the follow, the ease-in,
 * the swing round the runner and the damping of a flight. A case places the runner, sets the
 * static switches in Perencamera and Playermuving, steps frames and reads the point back. Settings
 * must be in before the frame meant to use them, while folowTaget and playallgame already act at
 * the call, before a frame passes. The menu's clips would move the same point, so they stay off
 * unless a case turns them on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CameraFixture.h"
#include "flow/UImanager.h"
#include "platform/animation/Animator.h"

namespace {

using host::vec3;

class RunCamera : public CameraRig {
protected:
    void SetUp() override {
        // The base set-up has to come first: it builds the game that clips() reaches into.
        CameraRig::SetUp();
        // The clips are the menu's; these tests drive the follow alone.
        clips().setEnabled(false);
    }
    host::Animator& clips() { return *point().gameObject().getComponent<host::Animator>(); }
};

// One row of the altitude rule. Since the test starts from a height of 1, an expected 1 means that
// the rule left the height alone.
struct AltitudeCase {
    float y;
    bool flight;
    float height;  // after one frame, from a height of 1
};

class AltitudeRule : public RunCamera, public testing::WithParamInterface<AltitudeCase> {};

// One frame is enough, because the rule sets the height outright instead of easing it; the exact
// comparison relies on that.
TEST_P(AltitudeRule, SetsTheHeightByTheRunnersAltitude) {
    const AltitudeCase c = GetParam();
    holdRunnerAt(vec3(0, c.y, 20));
    Manageritem::baycoin = c.flight;
    point().height = 1;
    frames(1);
    EXPECT_EQ(point().height, c.height) << "runner at y " << c.y;
}

// The rows sit on both sides of each threshold: 5.01 gives 2, 5 and 4 give 3, and 3.99 keeps the
// old height. In a flight even y 8 keeps it, though without one it would be above 5 and give 2.
INSTANTIATE_TEST_SUITE_P(RunCamera, AltitudeRule,
                         testing::Values(AltitudeCase{5, false, 3}, AltitudeCase{5.01f, false, 2},
                                         AltitudeCase{4, false, 3}, AltitudeCase{3.99f, false, 1},
                                         AltitudeCase{0.8f, false, 1}, AltitudeCase{8, true, 1}));

// Two switches gate the follow, and either one being off must hold the point perfectly still. Each
// is turned off alone while the other is on, so the test shows that neither can stand in for the
// other.
TEST_F(RunCamera, FollowsOnlyDuringARunWithTheFollowOn) {
    holdRunnerAt(vec3(0, 0.8f, 20));
    Perencamera::isfolowwenstartnew = false;
    const vec3 before = point().transform().position();
    frames(5);
    EXPECT_EQ(point().transform().position(), before) << "follow off";
    Perencamera::isfolowwenstartnew = true;
    Playermuving::isplay = false;
    frames(5);
    EXPECT_EQ(point().transform().position(), before) << "no run";
    Playermuving::isplay = true;
    frames(5);
    EXPECT_NE(point().transform().position(), before);
}

TEST_F(RunCamera, AVerticalDampingOf100IsExactFromTheFirstFrame) {
    holdRunnerAt(vec3(0, 0.8f, 20));
    // Starting far above the target makes a partial step show: with a height of 3 the point has to
    // drop from 30 to 3.8 in one frame.
    point().transform().setPosition(vec3(0, 30, 15));
    Perencamera::heightDamping = 100;
    frames(1);
    EXPECT_FLOAT_EQ(point().transform().position().y, runner().position().y + point().height);
}

TEST_F(RunCamera, TheExactFollowKeepsItsDistanceInEveryFrame) {
    holdRunnerAt(vec3(0, 0.8f, 20));
    // With the soft follow off, the z distance has to hold in every frame, even at speed 16. It is
    // measured from the runner's drawn position, which is what the picture shows.
    point().isfolowsoll = false;
    Playermuving::speedmuving = 16;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_FLOAT_EQ(point().transform().position().z, runner().transform().drawnPosition().z - point().distance);
    }
}

TEST_F(RunCamera, TheSoftFollowSettlesFiveUnitsBehindWithoutOvershoot) {
    holdRunnerAt(vec3(2.5f, 0.8f, 20));
    point().transform().setPosition(vec3(-2.5f, 8, 0));
    // Larger than any real gap, so the first comparison passes and later frames are held to the
    // one before.
    float lastGap = 1e9f;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // What is left to travel to the resting place, three above and five behind the runner. At
        // the start it is (5, -4.2, 15), about 16.4 long; a negative z would mean that the point
        // had overshot.
        const vec3 gap = runner().position() + vec3(0, 3, -5) - point().transform().position();
        ASSERT_GE(gap.z, 0) << "never past its place";
        ASSERT_LE(glm::length(gap), lastGap + 1e-5f) << "closes in steadily";
        lastGap = glm::length(gap);
    }
    EXPECT_LT(lastGap, 0.01f);
}

struct EaseInCase {
    float speedBefore;
    float speedAfter;
};

class EaseIn : public RunCamera, public testing::WithParamInterface<EaseInCase> {};

// From the start of the track the z-follow stiffens by one a step up to exactly
// 20, then is exact; the speed rises by one a step up to 16 and is never lowered.
TEST_P(EaseIn, EndsExactAtTwentyAndRaisesTheSpeedTo16AtMost) {
    // At the start of the track folowTaget eases in; the swing cases further down start the same
    // task at z 40.
    holdRunnerAt(vec3(0, 0.8f, 0));
    Playermuving::speedmuving = GetParam().speedBefore;
    const host::TaskId id = point().startTask(point().folowTaget());
    int steps = 0;
    // The limit of 200 steps makes a task that never ends fail on the step count instead of
    // hanging the test.
    while (game->engine->tasks().isRunning(id) && steps < 200) {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 17);
    EXPECT_FALSE(point().isfolowsoll);
    EXPECT_EQ(Perencamera::heightDamping2, 20);
    EXPECT_EQ(Playermuving::speedmuving, GetParam().speedAfter);
}

// From 5 the speed reaches 16 after eleven of the seventeen steps and stays there; from 15 it
// takes one. 16 and 22 come out unchanged, since the ease-in never lowers a speed.
INSTANTIATE_TEST_SUITE_P(RunCamera, EaseIn,
                         testing::Values(EaseInCase{5, 16}, EaseInCase{15, 16}, EaseInCase{16, 16},
                                         EaseInCase{22, 22}));

TEST_F(RunCamera, ASecondEaseInWithoutANewStartRunsAllItsSteps) {
    holdRunnerAt(vec3(0, 0.8f, 0));
    // Left at 20 as by an earlier ease-in. The stiffness moves on before it is compared, so the
    // test for exactly 20 misses and the task runs out its steps, ending at 26 with the soft
    // follow still on.
    Perencamera::heightDamping2 = 20;
    point().isfolowsoll = true;
    const host::TaskId id = point().startTask(point().folowTaget());
    // The two waits bracket the end: still running after 99 frames, finished by 101.
    frames(99);
    EXPECT_TRUE(game->engine->tasks().isRunning(id)) << "the exact-20 test never matches";
    frames(2);
    EXPECT_FALSE(game->engine->tasks().isRunning(id));
    EXPECT_EQ(Perencamera::heightDamping2, 26);
    EXPECT_TRUE(point().isfolowsoll);
}

TEST_F(RunCamera, TheSwingEndsOnItsExactValues) {
    holdRunnerAt(vec3(0, 0.8f, 40));
    point().isfolowsoll = false;
    point().startTask(point().folowTaget());
    // Read before any frame: the task runs up to its first wait inside startTask. The negative
    // distance puts the point in front, at 40 - (-5) = 45; the final 5 puts it at 35.
    EXPECT_EQ(Camerafolow::speed, 100);
    EXPECT_EQ(point().distance, -5);
    EXPECT_EQ(point().height1, 3);
    frames(1);
    EXPECT_NEAR(point().transform().position().z, 45, 1e-3f) << "in front of the runner";
    // The result of the wait is not checked here; if the speed never got to 5, the expectations
    // that follow would show it.
    game->until([] { return Camerafolow::speed == 5; }, 3);
    EXPECT_EQ(point().distance, 5);
    EXPECT_EQ(point().height1, 0);
    game->until([] { return Camerafolow::speed == 1.5f; }, 2);
    EXPECT_EQ(Camerafolow::speed, 1.5f);
    EXPECT_NEAR(point().transform().position().z, 35, 1e-3f) << "behind it";
}

class Swing : public RunCamera, public testing::WithParamInterface<int> {};

// With the runner at its run speed the camera point comes round from in
// front to behind steadily at every frame rate: never back toward the front,
// never faster than the swing's pace.
TEST_P(Swing, ComesRoundBehindTheRunnerWithoutAShake) {
    const double dt = 1.0 / GetParam();
    holdRunnerAt(vec3(0, 0.8f, 40));
    point().isfolowsoll = false;
    point().startTask(point().folowTaget());
    // Set after the task has started, so the swing is measured against a moving runner and not a
    // standing one.
    Playermuving::speedmuving = 16;
    game->frames(1, dt);
    float last = runner().transform().drawnPosition().z - point().transform().position().z;
    EXPECT_NEAR(last, -5, 1e-3f) << "in front";
    // The most the point may gain on the runner in one frame: the pace times the scaled frame
    // time, plus a little for rounding. The time scale belongs here because dt is unscaled.
    const float most = Perencamera::swingPace * static_cast<float>(dt) * game->engine->time().timeScale() + 1e-3f;
    for (double t = 0; t < 2; t += dt) {
        game->frames(1, dt);
        const float behind = runner().transform().drawnPosition().z - point().transform().position().z;
        ASSERT_GE(behind, last - 1e-4f) << t << " s into the swing";
        ASSERT_LE(behind - last, most) << t << " s into the swing";
        last = behind;
    }
    EXPECT_NEAR(last, 5, 1e-3f) << "behind";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Swing, testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_F(RunCamera, PlayallgameIsIgnoredUntilTheStartBeforeIsDone) {
    clips().setEnabled(true);
    holdRunnerAt(vec3(0, 0.8f, 40));
    Perencamera::isfolowwenstartnew = false;
    point().playallgame();
    EXPECT_FALSE(point().alow);
    EXPECT_TRUE(Perencamera::isfolowwenstartnew);
    EXPECT_EQ(point().height, 3);
    // A marker value: playallgame sets the height to 3, so a 7 that survives proves the second
    // call returned early.
    point().height = 7;
    point().playallgame();
    EXPECT_EQ(point().height, 7) << "the second call did nothing";
    // The time scale of the run; the controller is switched off 1.5 s in.
    EXPECT_FLOAT_EQ(game->engine->time().timeScale(), game->engine->store().hasKey("hd") ? 0.8f : 0.6f);
    EXPECT_EQ(UImanager::coinforuplv, 2000);
    // alow turns true again once the start is over, and only then is a new call accepted.
    ASSERT_TRUE(game->until([&] { return point().alow; }, 3));
    EXPECT_FALSE(clips().enabled());
    point().playallgame();
    EXPECT_EQ(point().height, 3) << "a new call works again";
}

TEST_F(RunCamera, AFlightSlowsTheVerticalFollowAndItsClimbQuickensItTwoSecondsLater) {
    point().GetItemFly();
    EXPECT_EQ(Perencamera::heightDamping, 1);
    point().DeleteIItemFly();
    // Expected to run out: it would stop early if the damping changed too soon. With the 0.3 s
    // wait below, the change must fall between 1.9 and 2.2 s after the call.
    game->until([] { return Perencamera::heightDamping == 5; }, 1.9);
    EXPECT_EQ(Perencamera::heightDamping, 1);
    EXPECT_TRUE(game->until([] { return Perencamera::heightDamping == 5; }, 0.3));
}

TEST_F(RunCamera, AnimationEventsOfTheReplay) {
    // Set first, so that the event has something to clear.
    clips().setBool("again", true);
    point().locktheagain();
    EXPECT_FALSE(clips().getBool("again"));
    if (UImanager* ui = UImanager::uimanager.get()) {
        // The flow's own controller (the mystery box's), made here if the scene has none.
        host::Animator* anim = ui->gameObject().getComponent<host::Animator>();
        if (!anim) anim = &ui->gameObject().addComponent<host::Animator>();
        anim->setEnabled(false);
        point().OpenUIAnimation();
        EXPECT_TRUE(anim->enabled());
    }
}

} // namespace
