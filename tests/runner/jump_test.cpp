/*
 * Runs the real scene to pin down the runner's jump and roll: height and air time, the refusal of
 * a second jump in the air, the gravity in force, and how long the low capsule lasts. Each test
 * starts a run, sends a key press or swipe, then steps frames and reads the runner's state. Except
 * with sneakers, jump heights are measured from a ground level read before the jump. The giay flag
 * is static, so the tests that set it clear it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerFixture.h"

namespace {

class Jump : public RunnerTest {
protected:
    /// Frames until the runner is back at `ground` and may jump again.
    double airTime(float ground, float& peak) {
        const double began = now();
        peak = ground;
        // A runner that has not left the ground yet also meets the end condition below, so polling
        // starts two frames later.
        frames(2);
        until([&] {
            peak = std::max(peak, pos().y);
            return runner().alowjupm && pos().y < ground + 0.05f;
        }, 3);
        return now() - began;
    }
};

TEST_F(Jump, NormalJumpHeightAndAirTime) {
    startRun();
    const float ground = pos().y;
    press(host::Key::Space);
    EXPECT_FALSE(runner().alowjupm);
    EXPECT_EQ(host::gravity(), Playermuving::jumpGravity);
    EXPECT_TRUE(runner().animationPlayer->getBool("jump"));
    EXPECT_FALSE(runner().animationPlayer->getBool("down"));
    float peak = 0;
    const double t = airTime(ground, peak);
    // 15^2 / (2 * 40) = 2.81 units and 2 * 15 / 40 = 0.75 s; the physics steps of
    // 0.02 s reach 2.66.
    EXPECT_NEAR(peak - ground, 2.81f, 0.2f);
    EXPECT_NEAR(t, 0.75, 0.08);
    // Landing on the ground ("wall") leaves the jump pose.
    EXPECT_FALSE(runner().animationPlayer->getBool("jump"));
    EXPECT_TRUE(runner().animationPlayer->getBool("down"));
}

TEST_F(Jump, NoSecondJumpWhileAirborne) {
    startRun();
    const float ground = pos().y;
    swipeUp();
    // 12 frames are 0.2 s, so the speed is near 15 - 40 * 0.2 = 7 and still upward. The top comes
    // at 15 / 40 = 0.375 s, late enough for airTime to sample it.
    frames(12);
    const float risingVy = runner().velocity().y;
    press(host::Key::Space);
    EXPECT_LT(runner().velocity().y, risingVy);  // not kicked back up to 15
    float peak = 0;
    airTime(ground, peak);
    EXPECT_NEAR(peak - ground, 2.81f, 0.2f);
    // Landed: the next jump is allowed.
    press(host::Key::Space);
    frames(10);
    EXPECT_GT(pos().y, ground + 1);
}

// At the run's time scale of 0.8 a frame of 1/60 s has no physics step one time in
// three; a jump in each of the three phases stays a single jump.
class JumpPhase : public Jump, public ::testing::WithParamInterface<int> {};

TEST_P(JumpPhase, NoSecondJumpWhileAirborneWhateverTheFrame) {
    host::time().setTimeScale(0.8f);
    startRun();
    // Three frames of 0.0133 s span two physics steps, so waiting 0, 1 or 2 frames moves the key
    // press through the whole cycle.
    frames(GetParam());
    const float ground = pos().y;
    press(host::Key::Space);
    frames(8);
    EXPECT_FALSE(runner().alowjupm) << "in the air";
    EXPECT_TRUE(runner().animationPlayer->getBool("jump")) << "the jump pose lasts until the landing";
    press(host::Key::Space);
    // Each physics step takes 40 * 0.02 = 0.8 off the speed. A fresh kick would read 15, or 14.2
    // one step later, while the first jump is down to 13.4 after two steps.
    EXPECT_LT(runner().velocity().y, 14) << "not kicked back up to 15";
    float peak = 0;
    airTime(ground, peak);
    EXPECT_NEAR(peak - ground, 2.81f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Jump, JumpPhase, ::testing::Values(0, 1, 2));

TEST_F(Jump, SneakersJumpSwitchesToSlowGravityAtTheTop) {
    Manageritem::giay = true;
    startRun();
    press(host::Key::Space);
    EXPECT_EQ(host::gravity(), Playermuving::sneakersGravity);
    ASSERT_TRUE(until([&] { return host::gravity() == Playermuving::sneakersTopGravity; }, 2));
    EXPECT_GE(pos().y, 7.0f);
    Manageritem::giay = false;
}

class Roll : public RunnerTest {};

TEST_F(Roll, FromTheGroundKeepsTheLowCapsuleForHalfASecond) {
    startRun();
    swipeDown();
    EXPECT_EQ(runner().capsule->center(), Playermuving::lowShape.center);
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    EXPECT_TRUE(runner().animationPlayer->getBool("nam"));
    const double began = now();
    ASSERT_TRUE(until([&] { return runner().capsule->height() == Playermuving::standingShape.height; }, 2));
    EXPECT_NEAR(now() - began, 0.5, 0.05);
    EXPECT_EQ(runner().capsule->center(), Playermuving::standingShape.center);
    EXPECT_FALSE(runner().animationPlayer->getBool("nam"));
}

TEST_F(Roll, FromTheAirDropsFast) {
    startRun();
    const float ground = pos().y;
    swipeUp();
    frames(10);  // rising
    ASSERT_GT(pos().y, ground + 1.5f);
    press(host::Key::Down);
    EXPECT_FLOAT_EQ(runner().velocity().y, -20.0f);
    const double began = now();
    // At 20 units/s a fall from the 2.81 peak takes about 0.14 s.
    ASSERT_TRUE(until([&] { return pos().y < ground + 0.05f; }, 1));
    // Far quicker than the rest of a normal jump.
    EXPECT_LT(now() - began, 0.2);
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    // The fall used less than 0.2 s of the low shape's 0.5 s; 30 more frames outlast the rest.
    frames(30);
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::standingShape.height);
}

TEST_F(Roll, EndsALaneChangeOnALane) {
    startRun();
    swipeRight();
    swipeDown();
    settle();
    // The roll cuts into the lane change, so either lane is accepted, but x must match it exactly.
    EXPECT_TRUE(pos().x == 0.0f || pos().x == 2.5f) << pos().x;
}

TEST_F(Roll, WithSneakersKeepsTheLowCapsule) {
    Manageritem::giay = true;
    startRun();
    press(host::Key::Down);
    EXPECT_FLOAT_EQ(runner().velocity().y, -25.0f);
    // Settling takes 1 s, twice the time after which a roll without sneakers stands up again.
    settle();
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    Manageritem::giay = false;
}

} // namespace
