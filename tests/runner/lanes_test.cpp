#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "platform/render/Camera.h"

namespace {

struct LaneCase {
    float from;
    bool towardPlusX;
    float to;
    bool bumpedBefore = false;  ///< a side bump left its flag up before the change began
};

class LaneChange : public RunnerTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneChange, EndsExactlyOneLaneAway) {
    const LaneCase c = GetParam();
    startRun();
    placeAt(c.from);
    // A bump that came before this change is no reason for it to run on past its lane.
    runner().touchtheship = c.bumpedBefore;
    const double began = now();
    if (c.towardPlusX) swipeRight();
    else swipeLeft();
    ASSERT_TRUE(until([&] { return pos().x == c.to; }, 1)) << "x is " << pos().x;
    // 2.5 units at 20 units/s, checked every other frame.
    EXPECT_GT(now() - began, 0.1);
    EXPECT_LT(now() - began, 0.2);
    settle();
    EXPECT_FLOAT_EQ(pos().x, c.to);
    EXPECT_FLOAT_EQ(runner().velocity().x, 0.0f);
    EXPECT_EQ(runner().lastvectoryx, c.towardPlusX ? 20.0f : -20.0f);
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneChange,
                         ::testing::Values(LaneCase{-2.5f, true, 0}, LaneCase{0, true, 2.5f},
                                           LaneCase{0, false, -2.5f}, LaneCase{2.5f, false, 0},
                                           LaneCase{2.5f, false, 0, true}, LaneCase{-2.5f, true, 0, true}));

class Lanes : public RunnerTest {};

TEST_F(Lanes, TwoQuickSwipesMoveTwoLanes) {
    startRun();
    placeAt(-2.5f);
    swipeRight();
    swipeRight();  // issued while the first is still moving
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    press(host::Key::Left);
    press(host::Key::Left);
    settle();
    EXPECT_FLOAT_EQ(pos().x, -2.5f);
}

TEST_F(Lanes, OutwardFromAnOuterLaneEndsBackOnTheLane) {
    startRun();
    placeAt(2.5f);
    swipeRight();
    frames(10);
    EXPECT_FLOAT_EQ(pos().x, 3.5f);  // held by the run clamp
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    EXPECT_FLOAT_EQ(runner().velocity().x, 0.0f);
    // And the next change is not held back.
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
}

TEST_F(Lanes, AfterFlightGuardRefusesOutwardMoves) {
    startRun();
    placeAt(2.5f);
    runner().delayleftright = true;
    swipeRight();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    placeAt(-2.5f);
    runner().delayleftright = true;
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(pos().x, -2.5f);
}

TEST_F(Lanes, SlowRunRefusesOnlyTheMoveTowardPlusX) {
    startRun(5);
    swipeRight();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 5.0f);
    // Toward -x first raises the speed to 15, then moves.
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(pos().x, -2.5f);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 15.0f);
}

// Physics steps come 40 a second at the run's time scale; the drawn model and
// the camera that follows it must move at every frame, whatever the frame rate.
class SmoothLaneChange : public RunnerTest, public ::testing::WithParamInterface<double> {};

TEST_P(SmoothLaneChange, DrawnModelAndCameraMoveEveryFrame) {
    const double dt = GetParam();
    startRun();
    placeAt(0);
    host::time().setTimeScale(0.8f);
    host::Transform& model = runner().playermodol->transform();
    host::Transform& eye = host::Camera::main()->transform();
    runner().startTask(runner().Muvingleft());

    // Nothing is drawn moving before the first step of the move.
    int frames = 0;
    while (model.drawnPosition().x == 0 && frames++ < 10) game->frames(1, dt);
    float drawn = model.drawnPosition().x, seen = eye.position().x;
    int stillModel = 0, stillCamera = 0;
    for (; drawn < 2.5f - 1e-4f && frames < 200; ++frames) {
        game->frames(1, dt);
        const float x = model.drawnPosition().x, cx = eye.position().x;
        if (x <= drawn) ++stillModel;
        if (cx <= seen) ++stillCamera;
        drawn = x;
        seen = cx;
    }
    host::time().setTimeScale(1);
    EXPECT_LT(frames, 200) << "the drawn model reaches the lane";
    EXPECT_EQ(stillModel, 0) << "over " << frames << " frames";
    EXPECT_EQ(stillCamera, 0) << "over " << frames << " frames";
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    EXPECT_FLOAT_EQ(model.drawnPosition().x, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Lanes, SmoothLaneChange, ::testing::Values(1.0 / 60, 1.0 / 144, 1.0 / 30));

struct SnapCase {
    float x;
    float lane;
};

class Snap : public RunnerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, StandingRunnerGoesToTheNearestLane) {
    startRun();
    host::vec3 p = pos();
    p.x = GetParam().x;
    runner().setPosition(p);
    runner().setVelocity(host::vec3(0));
    runner().transform().setEulerAngles(host::vec3(0, 30, 5));
    frames(3);
    EXPECT_FLOAT_EQ(pos().x, GetParam().lane);
    const host::vec3 e = runner().transform().eulerAngles();
    EXPECT_EQ(e, host::vec3(0));
}

// On a tie the smaller x wins.
INSTANTIATE_TEST_SUITE_P(Lanes, Snap,
                         ::testing::Values(SnapCase{1.25f, 0}, SnapCase{-1.25f, -2.5f}, SnapCase{1.26f, 2.5f},
                                           SnapCase{-1.24f, 0}, SnapCase{3.4f, 2.5f}, SnapCase{-3.4f, -2.5f},
                                           SnapCase{0.3f, 0}));

} // namespace
