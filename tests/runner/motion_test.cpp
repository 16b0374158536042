/*
 * Runs the runner through engine frames, or calls one of its methods directly, and checks the
 * resulting position, score, idle timer and probe values. Forward speed, score and power-up flags
 * are class-wide values that the tests write directly, and the time scale belongs to the engine. A
 * test that changes the time scale or the flags therefore puts them back before it ends. Tests
 * that call startRun cover the run's rules; those that do not stay in the menu, where other clamps
 * hold.
 */
#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "flow/UImanager.h"

namespace {

using host::vec3;

class Motion : public RunnerTest {};

TEST_F(Motion, RunsForwardBySpeedTimesFrameTime) {
    // Sixty frames make one second here, so speed 12 gives 12 units, and 6 at half the time scale.
    startRun(12);
    const float z0 = pos().z;
    frames(60);
    EXPECT_NEAR(pos().z - z0, 12.0f, 0.01f);
    // Scaled time: half the time scale, half the distance.
    game->engine->time().setTimeScale(0.5f);
    const float z1 = pos().z;
    frames(60);
    EXPECT_NEAR(pos().z - z1, 6.0f, 0.01f);
    game->engine->time().setTimeScale(1);
}

TEST_F(Motion, PauseFreezesTheRunnerAndTheScore) {
    startRun();
    frames(30);
    game->engine->time().setTimeScale(0);
    // A value the score cannot have after 30 frames of running forward, so any scoring done during
    // the pause would overwrite it and show.
    UImanager::coinmuving = -1;
    const float z = pos().z;
    frames(30);
    EXPECT_EQ(pos().z, z);
    EXPECT_EQ(UImanager::coinmuving, -1);
    game->engine->time().setTimeScale(1);
}

// A negative distance puts the runner behind the score origin.
struct ScoreCase {
    float scale;
    float distance;
    int score;
};

class Score : public RunnerTest, public ::testing::WithParamInterface<ScoreCase> {};

// Scale 1 over 10 units gives 1.3^3 * 3 * 10 = 65.91, so 65. Over -1 unit it gives -6.59, which
// must become -6; rounding down would give -7.
TEST_P(Score, TruncatesTowardZero) {
    const ScoreCase c = GetParam();
    runner().setPosition(vec3(0, pos().y, 16));
    // The origin is set back from z 16 by the wanted distance, so the score sees exactly that
    // difference without a run.
    runner().savethetranformcheckformuvingvoin = 16 - c.distance;
    runner().Getscore(c.scale);
    EXPECT_EQ(UImanager::coinmuving, c.score);
}

// (scale + 0.3)^3 * 3 * distance
INSTANTIATE_TEST_SUITE_P(Motion, Score,
                         ::testing::Values(ScoreCase{1, 10, 65}, ScoreCase{1, 1, 6}, ScoreCase{1, -1, -6},
                                           ScoreCase{2.7f, 2, 162}, ScoreCase{1, 0, 0},
                                           ScoreCase{0.8f, 50, 199},
                                           // Far beyond int's range the score holds at its ends.
                                           ScoreCase{1, 1e9f, 2147483647}, ScoreCase{1, -1e9f, -2147483647 - 1}));

TEST_F(Motion, ScoreCountsFromTheScoreOrigin) {
    startRun();
    frames(59);
    // The score of a frame is taken before that frame's move.
    const float d = pos().z - runner().savethetranformcheckformuvingvoin;
    frames(1);
    // The tolerance of 1 covers the fraction lost when the score becomes an integer.
    EXPECT_NEAR(UImanager::coinmuving, 1.3f * (1.3f * (1.3f * (d * 3))), 1);
    // Rules out a match between two values near zero.
    EXPECT_GT(UImanager::coinmuving, 100);
}

// The z of each vector is ignored: the test keeps the runner's own z throughout.
struct ClampCase {
    vec3 at;
    bool van, baycoin;
    vec3 runner;
    vec3 checkdie;  // where the board's marker is put (only with the board)
};

class RunClamps : public RunnerTest, public ::testing::WithParamInterface<ClampCase> {};

// With van and baycoin both set, a start at (-5, 30) shows the order: the marker is left at (-3.5,
// 25), while the runner goes on to (-2.5, 15).
TEST_P(RunClamps, AppliedInOrder) {
    const ClampCase c = GetParam();
    startRun();
    // With no forward speed and no gravity, only the clamps can change the position in that one
    // frame, which is what allows the exact comparisons below.
    Playermuving::speedmuving = 0;
    runner().rb->setUseGravity(false);
    Manageritem::van = c.van;
    Manageritem::baycoin = c.baycoin;
    const float z = pos().z;
    runner().setPosition(vec3(c.at.x, c.at.y, z));
    // Moving outward, as in a lane change: a standing runner would also be snapped to a lane.
    runner().setVelocity(vec3(c.at.x > 0 ? 20 : -20, 0, 0));
    frames(1);
    EXPECT_EQ(pos(), vec3(c.runner.x, c.runner.y, z));
    if (c.van) {
        EXPECT_EQ(runner().checkdie->transform().position(), vec3(c.checkdie.x, c.checkdie.y, z));
    }
    Manageritem::van = Manageritem::baycoin = false;
}

// The board marker is placed after the first clamp and before the height and flight clamps.
INSTANTIATE_TEST_SUITE_P(
    Motion, RunClamps,
    ::testing::Values(ClampCase{{5, 3, 0}, false, false, {3.5f, 3, 0}, {}},
                      ClampCase{{-5, 3, 0}, false, false, {-3.5f, 3, 0}, {}},
                      ClampCase{{3.4f, 30, 0}, false, false, {2.5f, 25, 0}, {}},
                      ClampCase{{-3.4f, 10, 0}, false, false, {-2.5f, 10, 0}, {}},
                      ClampCase{{3.4f, 20, 0}, false, true, {2.5f, 15, 0}, {}},
                      ClampCase{{3.0f, 3, 0}, false, true, {2.5f, 3, 0}, {}},
                      ClampCase{{5, 10, 0}, true, false, {2.5f, 10, 0}, {3.5f, 10, 0}},
                      ClampCase{{-5, 30, 0}, true, true, {-2.5f, 15, 0}, {-3.5f, 25, 0}}));

// Without startRun the limits are lopsided: x stops at 5 on one side and -3 on the other, and y at
// 4.
TEST_F(Motion, MenuClamps) {
    runner().rb->setUseGravity(false);
    for (const auto& [at, expected] : {std::pair{vec3(6, 3, 0), vec3(5, 3, 0)}, std::pair{vec3(-4, 2, 0), vec3(-3, 2, 0)},
                                       std::pair{vec3(1, 6, 0), vec3(1, 4, 0)}}) {
        runner().setPosition(at);
        runner().setVelocity(vec3(0));
        frames(1);
        EXPECT_EQ(pos(), expected) << at.x << ", " << at.y;
    }
}

TEST_F(Motion, MenuIdleTimerRestartsAfterTwentySeconds) {
    // Two frames of 1/60 s take 19.99 past 20, so a timer that failed to restart would read about
    // 20.02.
    runner().timeagainanimation = 19.99f;
    frames(2);
    EXPECT_LT(runner().timeagainanimation, 1.0f);
    // Far from the start the timer does not run.
    runner().timeagainanimation = 5;
    host::vec3 p = pos();
    p.z = 20;
    runner().setPosition(p);
    frames(10);
    EXPECT_FLOAT_EQ(runner().timeagainanimation, 5.0f);
}

TEST_F(Motion, ProbesReadTheRunner) {
    host::Probes& probes = game->engine->probes();
    EXPECT_EQ(probes.get("runner.pos").asArray().size(), 3u);
    EXPECT_TRUE(probes.get("runner.alowjupm").asBool());
    EXPECT_FALSE(probes.get("runner.anim")["jump"].asBool());
    // The float suffix matters: the probe widens a float, and 1.77f as a double is not equal to
    // 1.77.
    EXPECT_DOUBLE_EQ(probes.get("runner.capsule")["height"].asNumber(), 1.77f);
    EXPECT_DOUBLE_EQ(probes.get("world.gravity").asArray()[1].asNumber(), -40);
    // Each field is set to a known value first, so the reads that follow show the probe looking at
    // the live runner.
    runner().touchtheship = true;
    runner().delayleftright = true;
    runner().allowcall = false;
    EXPECT_TRUE(probes.get("runner.touchtheship").asBool());
    EXPECT_TRUE(probes.get("runner.delayleftright").asBool());
    EXPECT_FALSE(probes.get("runner.allowcall").asBool());
    EXPECT_EQ(probes.get("ik.runner").asArray().size(), 2u);
    ASSERT_TRUE(probes.settable("runner.gravity"));
    EXPECT_TRUE(probes.set("runner.gravity", host::Json(false)));
    EXPECT_FALSE(runner().rb->useGravity());
    // A number is refused where the probe takes a boolean.
    EXPECT_FALSE(probes.set("runner.gravity", host::Json(3)));
    // A probe outlives its scene and reads null without a runner.
    game->engine->scene().destroy(runner().gameObject());
    frames(1);
    EXPECT_TRUE(probes.get("runner.pos").isNull());
}

} // namespace
