#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "chaser/emty.h"
#include "runstate/Lanes.h"
#include "runner/IKanimation.h"
#include "runstate/Tags.h"
#include "track/Chekdestroi.h"

namespace {

using host::vec3;

class Contacts : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        flow();
        sound();
        runCamera();
        cameraBody();
    }
    /// A train front (or any tagged box) across the runner's lane, a few units ahead.
    host::GameObject& ahead(const char* tag, float y = lanes::groundY) {
        return block(tag, vec3(pos().x, y, pos().z + 4), vec3(2, 2, 0.5f));
    }
};

TEST_F(Contacts, HeadOnEndsTheRunAndReportsTheLossOnce) {
    startRun();
    runner().giayleft->setActive(true);
    IKanimation::iklegth = 1;
    ahead(tags::die);
    ASSERT_TRUE(until([] { return !Playermuving::isplay; }, 1));
    EXPECT_EQ(runner().velocity(), vec3(0));
    frames(5);
    EXPECT_EQ(lostCalls(), 1);
    EXPECT_TRUE(flag("die"));
    EXPECT_FALSE(flag("jump"));
    EXPECT_FLOAT_EQ(runCamera().height, 3);
    EXPECT_GE(played("police"), 1);
    EXPECT_GE(played("rung"), 1);  // the camera shakes
    // Every power-up visual goes.
    EXPECT_FALSE(runner().giayleft->activeSelf());
    EXPECT_EQ(IKanimation::iklegth, 0);
    // Dead: the runner no longer moves forward.
    const float z = pos().z;
    frames(30);
    EXPECT_LE(pos().z, z);
}

// Falling onto the edge of a barrier, the hit that kills also pushes the runner
// along z; with no friction it would slide on for good, dead and after the restart.
TEST_F(Contacts, ADeadRunnerPushedAlongZStaysWhereItDied) {
    startRun();
    ahead(tags::die);
    ASSERT_TRUE(until([] { return !Playermuving::isplay; }, 1));
    runner().setVelocity(vec3(0, 0, 2.3f));
    const float z = pos().z;
    frames(30);
    EXPECT_NEAR(pos().z, z, 0.05f);
    EXPECT_EQ(runner().velocity().z, 0);
}

struct HeadOnCase {
    const char* what;
    bool baycoin, baylongcoin;
    float y;  // the runner's height at the hit, gravity off
};

class HeadOnSpared : public Contacts, public ::testing::WithParamInterface<HeadOnCase> {};

TEST_P(HeadOnSpared, OnlyTheSiren) {
    const HeadOnCase c = GetParam();
    startRun();
    runner().rb->setUseGravity(false);
    runner().setPosition(vec3(0, c.y, pos().z));
    runner().setVelocity(vec3(0));
    Manageritem::baycoin = c.baycoin;
    Manageritem::baylongcoin = c.baylongcoin;
    ahead(tags::die, c.y);
    frames(30);  // into the front and held there
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(lostCalls(), 0);
    EXPECT_FALSE(flag("die"));
    // High above the track nothing at all is heard.
    EXPECT_EQ(played("police") > 0, c.y < 7) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Contacts, HeadOnSpared,
                         ::testing::Values(HeadOnCase{"at flight height", false, false, 7},
                                           HeadOnCase{"jetpack", true, false, 3},
                                           HeadOnCase{"long flight", false, true, 3}));

TEST_F(Contacts, SideBumpPushesBackToThePreviousLane) {
    startRun();
    emty::die = 0;  // the chaser is far: the bump is a first stumble
    // A train in the right lane, beside the runner.
    block(tags::ship, vec3(2.5f, 1, pos().z + 10), vec3(2, 3, 30));
    swipeRight();
    ASSERT_TRUE(until([&] { return runner().lastvectoryx > 0 && flag("touchship"); }, 1));
    EXPECT_GE(played("rung"), 1);  // the camera shakes
    settle();
    EXPECT_FLOAT_EQ(pos().x, 0);
    EXPECT_FALSE(flag("touchship"));
    EXPECT_FALSE(runner().touchtheship);  // the lane change saw it and stopped
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(lostCalls(), 0);
}

TEST_F(Contacts, SideBumpTowardMinusXPushesBackToo) {
    startRun();
    emty::die = 0;
    runner().setPosition(vec3(2.5f, pos().y, pos().z));
    frames(3);
    block(tags::thanhchan, vec3(0, 1, pos().z + 10), vec3(2, 3, 30));
    swipeLeft();
    settle();
    EXPECT_FLOAT_EQ(pos().x, 2.5f);
    EXPECT_TRUE(Playermuving::isplay);
}

class Stumbles : public Contacts {
protected:
    void SetUp() override {
        Contacts::SetUp();
        chaser = &component<emty>("emty");
    }
    /// A train beside the runner on its +x side and a lane change into it.
    void bump() {
        host::Ref<host::GameObject> train = &block(tags::ship, vec3(pos().x + 2.5f, 1, pos().z + 10), vec3(2, 3, 30));
        swipeRight();
        until([&] { return flag("touchship"); }, 1);
        settle();
        if (train) game->scene().destroy(*train);
        frames(1);
    }
    emty* chaser = nullptr;
};

TEST_F(Stumbles, FirstStumbleOnlyBringsTheChaserClose) {
    startRun();
    emty::die = 0;
    bump();
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_EQ(lostCalls(), 0);
    EXPECT_GE(played("police"), 1);
}

TEST_F(Stumbles, SecondStumbleWhileTheChaserIsCloseIsACatch) {
    startRun();
    emty::die = 0;
    bump();
    bump();
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(lostCalls(), 1);
    EXPECT_TRUE(flag("cash"));
    EXPECT_TRUE(flag("die"));
    // The caught pose is kept for a while after the death.
    EXPECT_TRUE(flag("cut"));
    // The model turns to face the chaser.
    EXPECT_NEAR(runner().playermodol->transform().eulerAngles().y, 180, 0.01f);
}

TEST_F(Stumbles, NoStumbleOnTheHoverboard) {
    startRun();
    emty::die = 1;
    Manageritem::van = true;
    runner().alowcallvan = false;  // no crash either: only the side bump
    bump();
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(Playermuving::isplay);
}

// A head-on hit while the chaser is close is also a catch: the run is reported lost once.
TEST_F(Stumbles, HeadOnWhileTheChaserIsCloseReportsTheLossOnce) {
    startRun();
    emty::die = 1;
    block(tags::die, vec3(0, lanes::groundY, pos().z + 4), vec3(2, 2, 0.5f));
    ASSERT_TRUE(until([] { return !Playermuving::isplay; }, 1));
    frames(30);
    EXPECT_EQ(lostCalls(), 1);
    EXPECT_TRUE(flag("die"));
}

struct SurfaceCase {
    const char* tag;
};

class Landing : public Contacts {
protected:
    /// Puts the running runner just above a box top tagged `tag`: it lands at
    /// once, too slowly for the camera body's end-of-flight rule.
    host::GameObject& dropOnto(const char* tag) {
        host::GameObject& top = block(tag, vec3(0, 1, pos().z + 10), vec3(3, 1, 30));
        runner().setPosition(vec3(0, 1.5f - Playermuving::standingShape.center.y + Playermuving::standingShape.height / 2 + 0.005f, pos().z));
        runner().setVelocity(vec3(0));
        return top;
    }
};

TEST_F(Landing, RoofEndsTheJetpackFlagAndTheJumpPose) {
    startRun();
    Manageritem::baycoin = true;
    runner().jupamin();
    dropOnto(tags::mai);
    ASSERT_TRUE(until([] { return !Manageritem::baycoin; }, 1));
    EXPECT_FALSE(flag("jump"));
    EXPECT_TRUE(flag("down"));
    EXPECT_TRUE(runner().alowjupm);
}

TEST_F(Landing, TrainTopEndsTheLongFlightFlag) {
    startRun();
    Manageritem::baylongcoin = true;
    dropOnto(tags::headship);
    ASSERT_TRUE(until([] { return !Manageritem::baylongcoin; }, 1));
    EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(Landing, GravityIsOffWhileOnAnUpcameraSurface) {
    startRun();
    dropOnto(tags::upcamera);
    ASSERT_TRUE(until([&] { return !runner().rb->useGravity(); }, 1));
    EXPECT_NEAR(runner().checkdie->transform().position().z, pos().z, 0.6f);
    // Lifted clear of it while still running.
    runner().setPosition(vec3(0, 6, pos().z));
    ASSERT_TRUE(until([&] { return runner().rb->useGravity(); }, 1));
}

TEST_F(Landing, SpeedItemIsDestroyedOnTouch) {
    startRun();
    host::Ref<host::GameObject> item = &ahead(tags::speeditem);
    ASSERT_TRUE(until([&] { return !item; }, 1));
    EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(Landing, NothingBeyondTheLandingOutsideARun) {
    runner().delayleftright = true;
    runner().alowjupm = false;
    host::Ref<host::GameObject> item = &block(tags::speeditem, vec3(0, 1, 0.5f), vec3(2, 2, 0.5f));
    ASSERT_TRUE(until([&] { return !item; }, 1));
    EXPECT_TRUE(runner().alowjupm);
    EXPECT_TRUE(runner().delayleftright);  // step 4 needs a run
}

class Coins : public Contacts, public ::testing::WithParamInterface<bool> {};

TEST_P(Coins, CountAndGoBackToThePool) {
    const bool doubled = GetParam();
    Manageritem::x2coin = doubled;
    startRun();
    host::GameObject& coin = pickupAhead(tags::coin, "coin");
    host::GameObject& model = game->scene().createObject("Coincon", &coin);
    auto& spin = coin.addComponent<Chekdestroi>();
    auto& meter = component<Slideraxspeed>("Slideraxspeed");
    const float pitch = Soundmanager::pitchsound;
    host::Ref<host::GameObject> ref = &coin;
    ASSERT_TRUE(until([&] { return !coin.activeSelf(); }, 1));
    frames(30);
    EXPECT_EQ(UImanager::coin, doubled ? 2 : 1);
    ASSERT_TRUE(ref) << "pool coins are deactivated, not destroyed";
    EXPECT_FALSE(model.activeSelf());
    EXPECT_FALSE(spin.enabled());
    EXPECT_FLOAT_EQ(meter.fill(), 0.005f);
    EXPECT_FLOAT_EQ(Soundmanager::pitchsound, pitch + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Contacts, Coins, ::testing::Bool());

TEST_F(Contacts, CoinTagIsCaseSensitive) {
    startRun();
    host::Ref<host::GameObject> coin = &pickupAhead("Coin", "coin");
    frames(30);
    EXPECT_EQ(UImanager::coin, 0);
    EXPECT_TRUE(coin && coin->activeSelf());
}

class NotPlaying : public Contacts, public ::testing::WithParamInterface<const char*> {};

// Put back on the track after a loss, the runner stands on whatever lies there;
// none of it is taken until a run is on.
TEST_P(NotPlaying, NothingIsCollectedWhereTheRunnerStands) {
    startRun();
    ahead(tags::die);
    ASSERT_TRUE(until([] { return !Playermuving::isplay; }, 1));
    frames(30);
    runner().allowcall = true;
    runner().itemeffct->setActive(false);
    const int keys = profile().getkey();
    const int boards = profile().getvan();
    host::GameObject& o = pickup(GetParam(), pos(), GetParam());
    host::Ref<host::GameObject> item = &o;
    host::GameObject& model = game->scene().createObject("model", &o);
    frames(30);
    ASSERT_TRUE(item) << "not destroyed";
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(model.activeSelf());
    EXPECT_EQ(UImanager::coin, 0);
    EXPECT_EQ(profile().getkey(), keys);
    EXPECT_EQ(profile().getvan(), boards);
    EXPECT_FALSE(Manageritem::van || Manageritem::hutcoin || Manageritem::x2coin || Manageritem::giay) << "no timer started";
    for (const UImanager::Bar* bar : {&flow().timeriteam, &flow().timeriteamhut, &flow().timeriteamx2, &flow().timeriteamgiay})
        EXPECT_FALSE(barShown(*bar));
    EXPECT_FALSE(Manageritem::baycoin || Manageritem::baylongcoin || Manageritem::box);
    EXPECT_FALSE(runner().itemeffct->activeSelf()) << "no pickup flash";
}

INSTANTIATE_TEST_SUITE_P(Contacts, NotPlaying,
                         ::testing::Values(tags::coin, tags::key, tags::van, tags::hopqua, tags::iteamgiay,
                                           tags::x2coin, tags::namcham, tags::bay, tags::baycao));

TEST_F(Contacts, KeysBoxesAndBoardsGoToTheProfile) {
    startRun();
    const int keys = profile().getkey();
    const int boards = profile().getvan();
    host::Ref<host::GameObject> key = &pickupAhead(tags::key);
    ASSERT_TRUE(until([&] { return !key; }, 1));
    EXPECT_EQ(profile().getkey(), keys + 1);
    EXPECT_TRUE(runner().itemeffct->activeSelf());

    host::Ref<host::GameObject> box = &pickupAhead(tags::hopqua);
    ASSERT_TRUE(until([&] { return !box; }, 1));
    EXPECT_TRUE(Manageritem::box);

    // A board picked up is added and spent at once on a ride.
    host::Ref<host::GameObject> board = &pickupAhead(tags::van);
    ASSERT_TRUE(until([&] { return !board; }, 1));
    frames(2);
    EXPECT_EQ(profile().getvan(), boards);
    EXPECT_TRUE(flag("van"));
    EXPECT_TRUE(barShown(flow().timeriteam));
    EXPECT_GE(played("Getitem"), 3);
    // The flash lasts 0.6 s.
    frames(40);
    EXPECT_FALSE(runner().itemeffct->activeSelf());
}

TEST_F(Contacts, TimedPickupsStartTheirTimers) {
    startRun();
    host::Ref<host::GameObject> shoes = &pickupAhead(tags::iteamgiay);
    ASSERT_TRUE(until([&] { return !shoes; }, 1));
    EXPECT_TRUE(barShown(flow().timeriteamgiay));
    EXPECT_TRUE(flag("rungiay"));
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);

    host::Ref<host::GameObject> x2 = &pickupAhead(tags::x2coin);
    ASSERT_TRUE(until([&] { return !x2; }, 1));
    EXPECT_TRUE(barShown(flow().timeriteamx2));

    host::Ref<host::GameObject> magnet = &pickupAhead(tags::namcham);
    ASSERT_TRUE(until([&] { return !magnet; }, 1));
    EXPECT_TRUE(barShown(flow().timeriteamhut));
    EXPECT_EQ(IKanimation::iklegth, 1);
    EXPECT_TRUE(runner().magnet->activeSelf());
}

TEST_F(Contacts, JetpackPickupWaitsForAllowcall) {
    startRun();
    runner().allowcall = false;
    host::Ref<host::GameObject> jetpack = &pickupAhead(tags::bay);
    const float z = pos().z;
    ASSERT_TRUE(until([&] { return pos().z > z + 5; }, 1));
    EXPECT_TRUE(jetpack);
    EXPECT_FALSE(Manageritem::baycoin);
}

TEST_F(Contacts, Zones) {
    startRun();
    struct Zone { const char* tag; float inside; };
    for (Zone zone : {Zone{tags::backmap, 1}, Zone{tags::dowleft, 0}}) {
        runCamera().height = 7;
        pickup(zone.tag, pos() + vec3(0, 0, 4), "zone", 1.5f);
        ASSERT_TRUE(until([&] { return runCamera().height == zone.inside; }, 1)) << zone.tag;
        ASSERT_TRUE(until([&] { return runCamera().height == 3; }, 1)) << zone.tag;
    }
    pickup(tags::down, pos() + vec3(0, 0, 4), "zone", 1.5f);
    ASSERT_TRUE(until([&] { return flag("jump"); }, 1));
}

} // namespace
