/*
 * Checks the path from pointer and keys to the runner's moves. The swipe vector is classified on
 * its own first, without an engine; the other tests feed presses and moves frame by frame and read
 * the runner's position, its capsule or the touch state. That state goes to 1 when a press is
 * accepted and back to 0 when a swipe is issued. Input is read once a frame, so each pointer event
 * is followed by a frame before anything is checked.
 */
#include <gtest/gtest.h>

#include "RunnerFixture.h"

using Dir = SwipeControls::SwipeDirection;
using host::vec2;

namespace {

// Positive dy points up the screen, so it means a jump.
struct DirectionCase {
    float dx, dy;
    Dir expected;
};

class SwipeDirectionRules : public ::testing::TestWithParam<DirectionCase> {};

// The longer axis picks the direction and its sign the side: (200, 199) is Right, (199, 200) is
// Jump. On length, 85 falls short of 85.3 and 86 passes.
TEST_P(SwipeDirectionRules, ClassifiesTheSwipeVector) {
    const DirectionCase c = GetParam();
    // 1280 / 15 = 85.3 pixels is the shortest swipe.
    EXPECT_EQ(SwipeControls::classify(c.dx, c.dy, 1280, 15), c.expected) << c.dx << ", " << c.dy;
}

INSTANTIATE_TEST_SUITE_P(
    Swipe, SwipeDirectionRules,
    ::testing::Values(
        // axes, including the infinite slope of a vertical swipe
        DirectionCase{200, 0, Dir::Right}, DirectionCase{-200, 0, Dir::Left},
        DirectionCase{0, 200, Dir::Jump}, DirectionCase{0, -200, Dir::Duck},
        // exactly 45 degrees issues nothing, in all four quadrants
        DirectionCase{200, 200, Dir::Null}, DirectionCase{-200, 200, Dir::Null},
        DirectionCase{200, -200, Dir::Null}, DirectionCase{-200, -200, Dir::Null},
        // just either side of the diagonal
        DirectionCase{200, 199, Dir::Right}, DirectionCase{199, 200, Dir::Jump},
        DirectionCase{-200, 199, Dir::Left}, DirectionCase{-199, 200, Dir::Jump},
        DirectionCase{200, -199, Dir::Right}, DirectionCase{199, -200, Dir::Duck},
        DirectionCase{-200, -199, Dir::Left}, DirectionCase{-199, -200, Dir::Duck},
        // length threshold: strictly longer than width / sensitivity
        DirectionCase{85, 0, Dir::Null}, DirectionCase{86, 0, Dir::Right},
        DirectionCase{0, -85, Dir::Null}, DirectionCase{0, -86, Dir::Duck},
        DirectionCase{0, 0, Dir::Null}));

class SwipeInput : public RunnerTest {
protected:
    // Looks the component up at each call and takes for granted that the scene has one.
    SwipeControls& controls() { return *game->scene().findComponent<SwipeControls>(); }
};

TEST_F(SwipeInput, SwipesAndKeysIssueTheirCommands) {
    startRun();
    swipeRight();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);

    press(host::Key::Left);
    settle();
    EXPECT_FLOAT_EQ(pos().x, -2.5f);
    press(host::Key::Right);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);

    for (host::Key jumpKey : {host::Key::Up, host::Key::Space}) {
        // Read again for each key, since the rise is measured from where the runner now stands.
        const float ground = pos().y;
        press(jumpKey);
        frames(10);
        EXPECT_GT(pos().y, ground + 1) << "jump key " << static_cast<int>(jumpKey);
        settle();
    }

    swipeDown();
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    // The first roll must end before the key is pressed, or a capsule still low from the swipe
    // would pass for the key's effect.
    settle();
    press(host::Key::Down);
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
}

TEST_F(SwipeInput, NothingIsAcceptedOutsideARun) {
    // Menu: not in a run.
    swipeRight();
    press(host::Key::Space);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    EXPECT_TRUE(runner().alowjupm);
    EXPECT_EQ(controls().iTouchStateFlag, 0);

    // In a run but still behind z = 1.
    game->startRun(15, GameHarness::From::WhereItIs);
    host::vec3 p = pos();
    p.z = -5;
    runner().setPosition(p);
    frames(1);
    swipeRight();
    EXPECT_EQ(controls().iTouchStateFlag, 0);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
}

TEST_F(SwipeInput, OneSwipePerPress) {
    startRun();
    in().pointerDown({600, 300});
    frames(1);
    // Every step lies at least 100 pixels from the press, beyond the 85.3 needed, so each could be
    // a swipe by itself. Only the first may count until the pointer is released.
    for (float x = 700; x <= 1200; x += 100) {
        in().pointerMove({x, 300});
        frames(1);
    }
    settle();
    in().pointerUp({1200, 300});
    frames(1);
    settle();
    // One lane, not two.
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
}

TEST_F(SwipeInput, DiagonalKeepsThePressFollowed) {
    startRun();
    in().pointerDown({600, 300});
    frames(1);
    // The vector is (200, 200), an exact diagonal, so nothing is issued and the state stays 1.
    // Moving on to (900, 500) makes it (300, 200), which is Right.
    in().pointerMove({800, 500});
    frames(1);
    EXPECT_EQ(controls().iTouchStateFlag, 1);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    // The next frame tests the new position against the same press.
    in().pointerMove({900, 500});
    frames(1);
    EXPECT_EQ(controls().iTouchStateFlag, 0);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
}

TEST_F(SwipeInput, TopEighthAndBottomEdgeAreOutsideTheBand) {
    startRun();
    // Screen 720 high: the band is 0 < y < 630.
    for (float y : {630.0f, 700.0f, 0.0f}) {
        in().pointerDown({600, y});
        frames(1);
        EXPECT_EQ(controls().iTouchStateFlag, 0) << "press at y " << y;
        in().pointerUp({600, y});
        frames(1);
    }
    in().pointerDown({600, 629});
    frames(1);
    EXPECT_EQ(controls().iTouchStateFlag, 1);
    // A move into the top eighth is not followed there.
    in().pointerMove({800, 650});
    frames(1);
    EXPECT_EQ(controls().iTouchStateFlag, 1);
    // The last position inside the band is kept, so the 200 pixels moved sideways never enter the
    // swipe vector.
    EXPECT_FLOAT_EQ(controls().fFinalY, 629);
    in().pointerUp({800, 650});
    frames(1);
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    EXPECT_EQ(controls().iTouchStateFlag, 1);  // the release was not seen either
}

} // namespace
