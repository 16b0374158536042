// Where and how the pursuer's figure is drawn around catches. The chase itself
// (distances, offsets, angles) keeps its numbers; the figure stands on what is
// under it, clear of trains beside the runner's lane, and runs when it moves.
#include <glm/geometric.hpp>

#include "ChaserFixture.h"
#include "cameras/Perencamera.h"
#include "scene/CharacterModels.h"
#include "scene/TrackTemplates.h"
#include "scene/art/HumanoidPose.h"

namespace {

using host::vec3;

class Figure : public ChaserTest {
protected:
    host::GameObject& figure() { return *chaser().gameObject().findChild("Pursuer"); }
    vec3 drawn() { return figure().transform().position(); }
    std::string pose() { return figure().getComponent<art::HumanoidPose>()->state(); }
    float feet() { return drawn().y + scene::modelFootLift(); }
    float groundTop() {
        const host::GameObject* g = game->scene().findAny("ground");
        return g->transform().position().y + 0.5f;
    }
    host::GameObject& train(float x, float z) {
        host::GameObject& t = scene::buildStandingTrain(game->scene(), 1);
        t.transform().setPosition(vec3(x, 1.6f, z));
        return t;
    }
    void catchNow() {
        stumble();
        ASSERT_EQ(lostCalls(), 1);
        holdFlow();
    }
};

struct Beside {
    const char* what;
    float runnerX;
    bool train;    // a train in the lane on the side the chaser takes
    float trainX;
};

std::ostream& operator<<(std::ostream& o, const Beside& c) { return o << c.what; }

class CatchBeside : public Figure, public ::testing::WithParamInterface<Beside> {};

TEST_P(CatchBeside, TheFigureIsNeverDrawnInsideATrain) {
    const Beside c = GetParam();
    runner().setPosition(vec3(c.runnerX, 0.8f, 40));
    frames(5);
    if (c.train) train(c.trainX, pos().z - 3);
    frames(2);
    startRun();
    Playermuving::speedmuving = 0;
    seconds(1);
    catchNow();
    const float clear = scene::trackgeo::carWidth / 2 + 0.45f;
    bool inside = false;
    for (int f = 0; f < 4 * 60; ++f) {
        frames(1);
        if (c.train && std::abs(drawn().x - c.trainX) < clear - 1e-3f) inside = true;
    }
    EXPECT_FALSE(inside);
    // The chase keeps its numbers; only the drawing keeps clear.
    const float offset = c.runnerX <= -2 ? 0.5f : -1.3f;
    EXPECT_EQ(folow::height1, offset);
    EXPECT_NEAR(chaser().transform().position().x, pos().x + offset, 0.02f);
    if (!c.train || std::abs(pos().x + offset - c.trainX) >= clear) {
        EXPECT_NEAR(drawn().x, pos().x + offset, 0.02f) << "nothing in the way: drawn where the chase puts it";
    }
    EXPECT_NEAR(drawn().z, pos().z - emty::catchDistance, 1e-3f);
    EXPECT_NEAR(feet(), groundTop(), 0.02f);
    EXPECT_EQ(pose(), "catch");
}

INSTANTIATE_TEST_SUITE_P(Chaser, CatchBeside,
                         ::testing::Values(Beside{"middle lane, train on the left", 0, true, -2.5f},
                                           Beside{"right lane, train in the middle", 2.5f, true, 0},
                                           Beside{"left lane, train in the middle", -2.5f, true, 0},
                                           Beside{"middle lane, nothing beside", 0, false, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

// A second bump while the chaser is still closing in is a catch from far back:
// the figure runs in over a few frames instead of appearing beside the runner.
TEST_F(Figure, ACatchFromFarBackRunsIn) {
    startRun();
    waitFirstStay();
    ASSERT_TRUE(until([] { return folow::distance >= emty::backDistance - 0.05f; }, 3));
    stumble();
    ASSERT_TRUE(until([] { return folow::distance <= 7; }, 1));
    Playermuving::speedmuving = 0;
    catchNow();
    EXPECT_EQ(folow::distance, emty::catchDistance);
    float gap = pos().z - drawn().z;
    float biggestStep = 0;
    int framesToArrive = 0;
    int ranFrames = 0;
    while (pos().z - drawn().z > emty::catchDistance + 1e-3f && framesToArrive < 120) {
        frames(1);
        ++framesToArrive;
        const float now = pos().z - drawn().z;
        biggestStep = std::max(biggestStep, gap - now);
        gap = now;
        if (pose() == "run") ++ranFrames;
    }
    EXPECT_GE(framesToArrive, 8) << "not in one frame";
    EXPECT_LE(framesToArrive, 30);
    EXPECT_LE(biggestStep, 0.55f);
    EXPECT_GE(ranFrames, framesToArrive - 2) << "running while it closes in";
    seconds(0.5);
    EXPECT_EQ(pose(), "catch") << "the grab once it stands";
}

// After a loss the runner is put back on the middle lane: the chaser, still in
// its catch, goes along running, not sliding in a frozen lunge.
TEST_F(Figure, PutBackAfterALossItRunsAlongInsteadOfSliding) {
    runner().setPosition(vec3(2.5f, 0.8f, pos().z));
    frames(5);
    startRun();
    Playermuving::speedmuving = 0;
    seconds(1);
    catchNow();
    seconds(3);
    ASSERT_EQ(pose(), "catch");
    runner().startTask(runner().playagain(0));
    int moved = 0, slid = 0;
    vec3 last = drawn();
    for (int f = 0; f < 3 * 60; ++f) {
        frames(1);
        const vec3 now = drawn();
        const float across = std::abs(now.x - last.x) * 60;
        if (across > 1.5f && glm::distance(now, last) < 1) {
            ++moved;
            if (pose() == "catch") ++slid;
        }
        last = now;
    }
    EXPECT_GT(moved, 10) << "it went along";
    EXPECT_LE(slid, 2);
    seconds(2);
    EXPECT_EQ(pose(), "catch") << "standing again, it holds the catch";
}

struct Height {
    const char* what;
    float trainBehind;  // how far the train reaches behind the runner
    bool onRoof;        // where the figure's feet must be
};

std::ostream& operator<<(std::ostream& o, const Height& c) { return o << c.what; }

class Stands : public Figure, public ::testing::WithParamInterface<Height> {};

// The follower lifts the chaser with the runner; the figure stands on what is
// under it: the roof when it is on the train too, the ground in front of it.
TEST_P(Stands, OnWhatIsUnderIt) {
    const Height c = GetParam();
    const float z = pos().z;
    // A train under the runner reaching `trainBehind` behind it.
    const float length = scene::trackgeo::carLength;
    train(0, z - c.trainBehind + length / 2);
    train(0, z - c.trainBehind + 1.5f * length);
    frames(2);
    startRun();
    Playermuving::speedmuving = 0;
    runner().setPosition(vec3(0, scene::trackgeo::roofTop + 0.97f, z));
    frames(30);
    ASSERT_NEAR(pos().y, scene::trackgeo::roofTop + 0.965f, 0.05f) << "the runner is on the roof";
    folow::distance = emty::closeDistance;
    seconds(3);
    EXPECT_NEAR(feet(), c.onRoof ? scene::trackgeo::roofTop : groundTop(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Chaser, Stands,
                         ::testing::Values(Height{"train starts right behind the runner", 0.5f, false},
                                           Height{"train reaches well behind", 6, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// High on a flight the follower stops at its ceiling and sinks slowly after the
// landing; the figure stays on the ground all the while.
TEST_F(Figure, AFlightLeavesItOnTheGround) {
    startRun();
    Playermuving::speedmuving = 0;
    runner().rb->setUseGravity(false);
    seconds(0.5);
    const float ground = groundTop();
    float lowest = 1e9f, highest = -1e9f;
    auto watch = [&](double s) {
        for (int f = 0; f < s * 60; ++f) {
            frames(1);
            lowest = std::min(lowest, feet());
            highest = std::max(highest, feet());
        }
    };
    runner().setPosition(vec3(0, 14.9f, pos().z));
    watch(3);
    EXPECT_GT(chaser().transform().position().y, 5) << "the follower went up";
    runner().setPosition(vec3(0, 0.8f, pos().z));
    runner().rb->setUseGravity(true);
    watch(3);
    EXPECT_NEAR(lowest, ground, 0.02f);
    EXPECT_NEAR(highest, ground, 0.02f);
}

} // namespace

namespace {

// From the press of play the chase runs in behind the runner while the camera
// still looks from far back: the figure runs a unit to one side of the
// runner's line, and back onto the chase's line once the run follow is on.
TEST_F(Figure, RunsBesideTheRunnerWhileTheCameraLooksFromFarBack) {
    ASSERT_TRUE(until([] { return UImanager::uimanager->panelmain && UImanager::uimanager->panelmain->activeInHierarchy(); }, 6));
    UImanager::uimanager->play();
    ASSERT_TRUE(until([] { return folow::distance <= emty::closeDistance; }, 2));
    seconds(0.3);
    ASSERT_FALSE(Perencamera::isfolowwenstartnew) << "the camera's move is still on";
    EXPECT_NEAR(chaser().transform().position().x, pos().x, 0.05f) << "the chase keeps its line";
    EXPECT_GE(std::abs(drawn().x - pos().x), 0.95f) << "the figure runs beside the runner";
    ASSERT_TRUE(until([] { return static_cast<bool>(Perencamera::isfolowwenstartnew); }, 3));
    seconds(1);
    EXPECT_NEAR(drawn().x, chaser().transform().position().x, 0.02f) << "back on the chase's line";
}

} // namespace
