#include <cmath>

#include "ChaserFixture.h"

namespace {

using host::vec3;

class Stumbles : public ChaserTest {};

TEST_F(Stumbles, StartUpAndFirstCloseIn) {
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(emty::alowcallhere);
    EXPECT_EQ(folow::distance, 20);
    ASSERT_NE(con(), nullptr);
    EXPECT_EQ(con()->name, "pCylinder17");
    EXPECT_FALSE(con()->activeSelf());

    startRun();
    EXPECT_TRUE(con()->activeSelf());
    ASSERT_TRUE(until([] { return folow::distance <= emty::closeDistance; }, 2));
    frames(2);
    EXPECT_TRUE(chaserFlag("play"));
    // It stays close about three seconds, then falls back to 10 and hides "pCylinder17".
    seconds(2.5);
    EXPECT_EQ(emty::die, 1);
    EXPECT_LE(folow::distance, emty::closeDistance);
    waitFirstStay();
    ASSERT_TRUE(until([&] { return !con()->activeSelf(); }, 3));
    EXPECT_NEAR(folow::distance, emty::backDistance, 0.05f);
    EXPECT_EQ(lostCalls(), 0);
}

TEST_F(Stumbles, TheChaserStandsBehindTheRunnerAtItsDistance) {
    startRun();
    seconds(1.5);
    const vec3 c = chaser().transform().position();
    EXPECT_NEAR(c.z, pos().z - folow::distance, 1e-3f);
    EXPECT_NEAR(c.x, pos().x, 0.05f);
}

TEST_F(Stumbles, AStumbleInTheFirstSecondsOfARunIsACatch) {
    startRun();
    seconds(1);
    stumble();
    EXPECT_EQ(lostCalls(), 1);
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(emty::die, 0);
    EXPECT_EQ(folow::distance, emty::catchDistance);
    EXPECT_TRUE(chaserFlag("cut"));
    EXPECT_TRUE(runnerFlag("die"));
}

// Play again starts the close-in while the chaser still stands at the catch and
// puts it back to 10 in the same frame: it must run in behind the runner, so that
// a stumble early in the new run is caught by a pursuer the player can see.
TEST_F(Stumbles, AfterPlayAgainTheChaserRunsInBehindTheRunner) {
    startRun();
    seconds(1);
    stumble();
    ASSERT_EQ(lostCalls(), 1);
    seconds(3);
    runner().startTask(runner().playagain(0));
    seconds(1.5);

    // As the play-again sequence does.
    runner().intheplaysceenmain();
    Playermuving::isplay = true;
    chaser().startTask(chaser().animationrunplay());
    chaser().ResutTranformemty();
    EXPECT_EQ(folow::distance, emty::backDistance);
    ASSERT_TRUE(until([] { return folow::distance <= emty::closeDistance; }, 1)) << "it closes in";
    frames(2);
    EXPECT_TRUE(con()->activeSelf());
    const double closeAt = game->engine->time().time();
    double lastClose = closeAt;
    // Close and drawn right behind the runner while a stumble would be a catch.
    while (emty::die == 1 && game->engine->time().time() - closeAt < 6) {
        const vec3 c = chaser().transform().position();
        ASSERT_LE(pos().z - c.z, emty::closeDistance + 0.01f);
        ASSERT_GT(pos().z - c.z, 0);
        lastClose = game->engine->time().time();
        frames(1);
    }
    EXPECT_EQ(emty::die, 0);
    EXPECT_NEAR(lastClose - closeAt, 3.1, 0.2) << "its stay";
    ASSERT_TRUE(until([] { return folow::distance >= emty::backDistance - 0.05f; }, 3)) << "then it falls back";
}

struct StumblePair {
    const char* name;
    double gap;           // seconds between the two stumbles
    bool flightBetween;   // a jetpack starts between them
    bool caught;
};

class StumblePairs : public ChaserTest, public ::testing::WithParamInterface<StumblePair> {};

TEST_P(StumblePairs, SecondStumbleWhileTheChaserStaysIsACatch) {
    const StumblePair c = GetParam();
    startRun();
    waitFirstStay();
    frames(30);

    stumble();
    EXPECT_EQ(emty::die, 1);
    EXPECT_EQ(lostCalls(), 0);
    EXPECT_TRUE(Playermuving::isplay);
    if (c.flightBetween) {
        seconds(1);
        chaser().exittheactack();
        EXPECT_EQ(emty::die, 0);
        EXPECT_FALSE(con()->activeSelf());
        seconds(c.gap - 1);
    } else {
        seconds(c.gap);
    }
    stumble();
    EXPECT_EQ(lostCalls(), c.caught ? 1 : 0);
    EXPECT_EQ(Playermuving::isplay, !c.caught);
    EXPECT_EQ(emty::die, c.caught ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Chaser, StumblePairs,
                         ::testing::Values(StumblePair{"TwoSecondsApart", 2, false, true},
                                           StumblePair{"FiveSecondsApart", 5, false, false},
                                           StumblePair{"FlightBetween", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stumbles, AStumbleBlocksTheNextForATenthOfASecond) {
    startRun();
    waitFirstStay();
    stumble();
    EXPECT_FALSE(emty::alowcallhere);
    frames(3);
    EXPECT_FALSE(emty::alowcallhere);
    seconds(0.15);
    EXPECT_TRUE(emty::alowcallhere);
}

TEST_F(Stumbles, ARunThatEndsDuringTheStayLeavesTheChaserClose) {
    startRun();
    seconds(1.5);
    Playermuving::isplay = false;
    seconds(5);
    EXPECT_EQ(emty::die, 1);
    EXPECT_LE(folow::distance, emty::closeDistance);
    EXPECT_TRUE(con()->activeSelf());
}

TEST_F(Stumbles, OnTheHoverboardACatchPoseDoesNotEndTheRun) {
    startRun();
    seconds(1);
    Manageritem::van = true;
    stumble();
    EXPECT_EQ(lostCalls(), 0);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(emty::die, 0);
    EXPECT_EQ(folow::distance, emty::catchDistance);
}

// The warning light sits on the cap, wherever the running or the catch pose puts the head.
TEST_F(Stumbles, TheWarningLightStaysOnTheCapInEveryPose) {
    host::GameObject* head = chaser().gameObject().findChild("Pursuer/Hips/Torso/Head");
    ASSERT_NE(head, nullptr);
    auto onHead = [&] {
        const host::Transform& h = head->transform();
        return glm::inverse(h.rotation()) * (con()->transform().position() - h.position());
    };
    startRun();
    seconds(1);
    ASSERT_TRUE(con()->activeSelf());
    const host::vec3 running = onHead();
    EXPECT_GT(running.y, 0.1f);
    EXPECT_NEAR(running.x, 0, 1e-3f);
    stumble();  // during the stay: the catch pose
    ASSERT_EQ(lostCalls(), 1);
    seconds(0.5);
    ASSERT_TRUE(con()->activeSelf());
    const host::vec3 caught = onHead();
    EXPECT_NEAR(glm::distance(caught, running), 0, 1e-3f);
}

struct CatchSide {
    float runnerX;
    float height1;
    float leftWeight;   // chaser's left hand
    float rightWeight;  // chaser's right hand
    float yaw;          // Euler y, read back in [0, 360)
};

class CatchSides : public ChaserTest, public ::testing::WithParamInterface<CatchSide> {};

TEST_P(CatchSides, ChaserStandsBesideTheRunnerByLane) {
    const CatchSide c = GetParam();
    startRun();
    seconds(1);
    // Mid lane change: the side is decided by where the runner is at the catch.
    runner().setPosition(vec3(c.runnerX, pos().y, pos().z));
    stumble();
    ASSERT_EQ(lostCalls(), 1);
    holdFlow();
    EXPECT_EQ(folow::height1, c.height1);
    EXPECT_EQ(IkEmty::iklegth, c.leftWeight);
    EXPECT_EQ(IkEmty::iklegth1, c.rightWeight);
    EXPECT_NEAR(chaser().transform().eulerAngles().y, c.yaw, 0.01f);
    // The runner's model turns round to face the chaser.
    EXPECT_NEAR(runner().playermodol->transform().eulerAngles().y, 180, 0.01f);

    // The follower eases it to its place beside the runner, half a unit behind.
    seconds(4);
    const vec3 at = chaser().transform().position();
    EXPECT_NEAR(at.x, pos().x + c.height1, 0.01f);
    EXPECT_NEAR(at.z, pos().z - emty::catchDistance, 1e-3f);

    // Its hands reach for the grab point on the runner's model.
    host::Animator& a = *chaser().amin;
    EXPECT_EQ(a.ikWeight(host::AvatarGoal::LeftHand), c.leftWeight);
    EXPECT_EQ(a.ikWeight(host::AvatarGoal::RightHand), c.rightWeight);
    ASSERT_TRUE(IkEmty::IKMAGNET && IkEmty::IKMAGNET->maintaget);
    const vec3 grab = IkEmty::IKMAGNET->maintaget->transform().position();
    EXPECT_TRUE(IkEmty::IKMAGNET->maintaget->transform().isChildOf(runner().playermodol->transform()));
    EXPECT_NEAR(glm::distance(a.ikPosition(host::AvatarGoal::LeftHand), grab), 0, 1e-4f);

    // A revive with keys or a play again puts it back.
    chaser().ResutTranformemty();
    EXPECT_EQ(folow::distance, emty::backDistance);
    EXPECT_EQ(folow::height1, 0);
    EXPECT_EQ(IkEmty::iklegth + IkEmty::iklegth1, 0);
    EXPECT_FALSE(chaserFlag("cut"));
}

INSTANTIATE_TEST_SUITE_P(Chaser, CatchSides,
                         ::testing::Values(CatchSide{-2.5f, 0.5f, 0, 1, 200}, CatchSide{-2.0f, 0.5f, 0, 1, 200},
                                           CatchSide{-1.9f, -1.3f, 1, 0, 120}, CatchSide{0, -1.3f, 1, 0, 120},
                                           CatchSide{2.5f, -1.3f, 1, 0, 120}));

TEST_F(Stumbles, TheFollowerKeepsTheChaserInsideItsHeightBand) {
    startRun();
    for (float y : {20.0f, -5.0f}) {
        runner().setPosition(vec3(0, y, pos().z));
        seconds(5);
        EXPECT_GE(chaser().transform().position().y, folow::minY);
        EXPECT_LE(chaser().transform().position().y, folow::maxY);
    }
}

TEST_F(Stumbles, ProbesReadTheChaser) {
    host::Probes& p = game->engine->probes();
    startRun();
    seconds(1);
    stumble();
    EXPECT_EQ(p.get("chaser.die").asNumber(), 0);
    EXPECT_NEAR(p.get("chaser.distance").asNumber(), 0.5, 1e-6);
    EXPECT_NEAR(p.get("chaser.height1").asNumber(), -1.3, 1e-6);
    EXPECT_EQ(p.get("flow.checkthedie").asNumber(), 1);
    EXPECT_EQ(p.get("ik.chaser").asArray().at(0).asNumber(), 1);
    EXPECT_EQ(p.get("ik.chaser").asArray().at(1).asNumber(), 0);
    EXPECT_TRUE(p.get("chaser.alowcallhere").isBool());
    EXPECT_TRUE(p.set("chaser.die", host::Json(1)));
    EXPECT_EQ(emty::die, 1);
    EXPECT_FALSE(p.set("chaser.die", host::Json(1.5)));
}

} // namespace
