/*
 * Starts each power-up in a running game, mostly by letting the runner meet a tagged pickup, then
 * checks what its end leaves behind: static flags, animator flags, visuals, speed and gravity.
 * Flight tests go through climb, exact cruise height and a final trail coin, while board tests
 * follow the owned count from request to crash. State is shared between the runner, the
 * Manageritem flags and the camera body, which clears some flags a frame or more after the runner
 * has acted. That is why many checks wait with until() or step frames first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RunnerFixture.h"
#include "chaser/IkEmty.h"
#include "runner/IKanimation.h"
#include "runstate/Lanes.h"
#include "runstate/Tags.h"

namespace {

using host::vec3;

// The flow, sound and both cameras are asked for before a test body runs, because flights and
// crashes are checked through them as well as through the runner. The two IK values are static, so
// they are zeroed here to make a later 1 or 0 the work of the test itself.
class Powerups : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        flow();
        sound();
        runCamera();
        cameraBody();
        IKanimation::iklegth = IKanimation::iklegth1 = 0;
    }
    bool collidersOn() { return runner().capsule->enabled(); }
    /// The pickup's handler starts the power-up, as a pickup in the run does.
    void take(const char* tag, const char* name = "pickup") {
        // A Ref is kept because the object may be gone when the wait ends: it then tests false,
        // where a plain reference would dangle. The assertion leaves only this helper, so the
        // calling test goes on after a failed pickup.
        host::Ref<host::GameObject> p = &pickupAhead(tag, name);
        // Pickups are destroyed, coins deactivated.
        ASSERT_TRUE(until([&] { return !p || !p->activeSelf(); }, 1)) << tag;
    }
    // Exact equality is meant. During the climb the height only nears flightY, so this turns true
    // once the runner is set on that very value.
    bool atCruise() { return pos().y == lanes::flightY; }
};

TEST_F(Powerups, JetpackClimbsCruisesAndComesDown) {
    startRun();
    take(tags::bay);
    EXPECT_TRUE(Manageritem::baycoin);
    EXPECT_FALSE(runner().allowcall);
    EXPECT_EQ(IKanimation::iklegth, 1);
    EXPECT_EQ(IKanimation::iklegth1, 1);
    EXPECT_TRUE(flag("bay"));
    EXPECT_TRUE(runner().baycao->activeSelf());
    EXPECT_FALSE(runner().Rightcheck->activeSelf());
    EXPECT_FLOAT_EQ(Camerafolow::speed, 4);
    // Climbing with the colliders off, at 7 units/s.
    frames(30);
    EXPECT_FALSE(collidersOn());
    EXPECT_FALSE(runner().rb->useGravity());
    ASSERT_TRUE(until([&] { return atCruise(); }, 3));
    EXPECT_TRUE(collidersOn());
    frames(70);
    EXPECT_FLOAT_EQ(Camerafolow::speed, 1);
    EXPECT_TRUE(atCruise()) << "cruising, not falling";

    // The trail's last coin ends the flight.
    take(tags::coin, "coinend");
    // The end comes in two stages. Gravity, visuals and the animator flag change with the coin,
    // while allowcall stays false until the runner has already fallen more than one unit.
    EXPECT_TRUE(runner().delayleftright);
    EXPECT_FALSE(flag("bay"));
    EXPECT_TRUE(runner().rb->useGravity());
    EXPECT_FALSE(runner().baycao->activeSelf());
    EXPECT_TRUE(runner().Rightcheck->activeSelf());
    EXPECT_EQ(IKanimation::iklegth, 0);
    EXPECT_FALSE(runner().allowcall);
    ASSERT_TRUE(until([&] { return runner().allowcall; }, 1.5));
    EXPECT_LT(pos().y, lanes::flightY - 1);
    // The flag stays until the runner is low and falling; the camera body clears it then.
    ASSERT_TRUE(until([] { return !Manageritem::baycoin; }, 2));
    EXPECT_LE(pos().y, Camerafolow::flightEndY);
    // Waiting for both the jump permission and a height under 0.9 makes the later check
    // meaningful: more than 2 units after ten frames cannot be left over from the fall.
    ASSERT_TRUE(until([&] { return runner().alowjupm && pos().y < 0.9f; }, 1));
    press(host::Key::Space);
    frames(10);
    EXPECT_GT(pos().y, 2) << "jumping again after the flight";
}

// The jetpack itself only hides the sneakers, but the camera body ends them in
// any flight, so they do not come back after it.
TEST_F(Powerups, AFlightEndsTheSneakers) {
    startRun();
    Manageritem::giay = true;
    runner().GetGiay();
    take(tags::bay);
    EXPECT_FALSE(runner().giayleft->activeSelf());
    // The pickup hides the sneakers at once, but the flag is cleared by the camera body, which
    // needs a frame to see the flight.
    frames(1);
    EXPECT_FALSE(Manageritem::giay);
    ASSERT_TRUE(until([&] { return atCruise(); }, 3));
    take(tags::coin, "coinend");
    frames(2);
    EXPECT_FALSE(runner().giayleft->activeSelf());
    EXPECT_FALSE(Manageritem::giay);
}

TEST_F(Powerups, JetpackEndsABoardRideWithoutACrash) {
    startRun();
    profile().savevan(1);
    runner().startTask(runner().delayfordestroiitemmain());
    Manageritem::van = true;  // the hoverboard timer's part
    // Counted after the ride has started, so the comparison covers only what the pickup does. An
    // unchanged count, no crash sound and alowcallvan still true show that the ride did not end
    // through the crash path.
    const int boards = profile().getvan();
    take(tags::bay);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(flag("van"));
    EXPECT_EQ(profile().getvan(), boards);
    EXPECT_TRUE(runner().alowcallvan);
    EXPECT_EQ(played("PlayAgian"), 0);
}

// 16 at the pickup, +13 for the climb, 30 at cruise, 18 after the end.
TEST_F(Powerups, LongFlightSpeedSequence) {
    startRun(16);
    Manageritem::giay = true;
    runner().GetGiay();
    take(tags::baycao);
    EXPECT_TRUE(Manageritem::baylongcoin);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 29);
    EXPECT_FALSE(runner().capsule->enabled());
    EXPECT_TRUE(flag("flylong"));
    EXPECT_TRUE(runner().baycaodai->activeSelf());
    EXPECT_FLOAT_EQ(Perencamera::heightDamping, 100);
    // A long flight ends the sneakers for good.
    EXPECT_FALSE(Manageritem::giay);
    EXPECT_FALSE(runner().giayleft->activeSelf());

    ASSERT_TRUE(until([&] { return atCruise(); }, 2));
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 30);
    EXPECT_TRUE(runner().capsule->enabled());
    EXPECT_FLOAT_EQ(Perencamera::heightDamping, 2);
    EXPECT_TRUE(barShown(flow().timeriteambay));

    take(tags::coin, "coinendtem2");
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 18);
    EXPECT_FALSE(Manageritem::baylongcoin);
    EXPECT_FALSE(flag("flylong"));
    EXPECT_FALSE(runner().baycaodai->activeSelf());
    EXPECT_TRUE(runner().delayleftright);
    EXPECT_TRUE(runner().rb->useGravity());
    // Unlike the jetpack, which holds allowcall back during the first part of the fall, the long
    // flight has it set as soon as the last coin is taken.
    EXPECT_TRUE(runner().allowcall);
    frames(60);
    EXPECT_LT(pos().y, lanes::flightY - 1);
}

TEST_F(Powerups, LongFlightPickupEndsAJetpackFlight) {
    startRun();
    take(tags::bay);
    ASSERT_TRUE(until([&] { return atCruise(); }, 3));
    take(tags::baycao);
    EXPECT_FALSE(Manageritem::baycoin);
    EXPECT_FALSE(flag("bay"));
    EXPECT_FALSE(runner().baycao->activeSelf());
    EXPECT_TRUE(Manageritem::baylongcoin);
    // The jetpack had set this to 1, so 0 shows that its pose was undone and not carried into the
    // long flight.
    EXPECT_EQ(IKanimation::iklegth1, 0);
    frames(30);
    EXPECT_TRUE(atCruise()) << "no fall between the two flights";
}

TEST_F(Powerups, DoubleTapRidesABoardOnlyWhenOneIsOwned) {
    startRun();
    UImanager::getvan = true;
    // Each tap is one frame down and four up, so the second press comes five frames after the
    // first. Both use the same point, which keeps them from being read as a swipe.
    auto doubleTap = [&] {
        for (int i = 0; i < 2; ++i) {
            in().pointerDown({600, 300});
            frames(1);
            in().pointerUp({600, 300});
            frames(4);
        }
        frames(70);  // the double tap's one-second reset
    };
    // savevan takes a change, not a total, so the negated count leaves zero boards.
    profile().savevan(-profile().getvan());
    doubleTap();
    EXPECT_FALSE(flag("van"));

    profile().savevan(1);
    doubleTap();
    EXPECT_TRUE(flag("van"));
    EXPECT_EQ(profile().getvan(), 0);
    EXPECT_TRUE(barShown(flow().timeriteam));
}

// The board key asks for a hoverboard as the double tap does, under the same
// rules: only in a run, not in a flight, not just after a revive, and only
// with a board owned.
TEST_F(Powerups, TheBoardKeyRidesABoardWhereTheDoubleTapWould) {
    // before() runs after the run has started, getvan is true and a board is owned, so each
    // refusing case takes away just one condition or starts from the menu.
    const struct {
        const char* name;
        bool run;
        std::function<void()> before;
        bool rides;
    } cases[] = {
        {"in a run with a board", true, [] {}, true},
        {"on the menu", false, [] {}, false},
        {"with no board", true, [this] { profile().savevan(-profile().getvan()); }, false},
        {"right after a revive", true, [] { UImanager::getvan = false; }, false},
        {"in a jetpack flight", true, [this] { take(tags::bay); frames(30); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already prepared the game for the first case; later ones drop it and set
        // up again, so no flag or flight carries over. Comparing addresses works because c refers
        // to the array element itself.
        if (&c != &cases[0]) {
            game.reset();
            SetUp();
        }
        if (c.run) startRun();
        UImanager::getvan = true;
        if (profile().getvan() == 0) profile().savevan(1);
        c.before();
        // Read after before(), since that step may empty the store. A refused request must leave
        // this number alone and an accepted one takes exactly one, so 1 becomes 0.
        const int boards = profile().getvan();
        press(host::Key::Board);
        frames(3);
        EXPECT_EQ(flag("van"), c.rides);
        EXPECT_EQ(profile().getvan(), c.rides ? boards - 1 : boards);
        if (c.rides) EXPECT_TRUE(barShown(flow().timeriteam));
    }
}

TEST_F(Powerups, HoverboardAbsorbsExactlyOneCrash) {
    startRun();
    // Gives the camera body an effect to create, so that its child shows whether the crash made
    // one.
    cameraBody().Effects = host::Template([](host::Scene& sc) -> host::GameObject& { return sc.createObject("lensflash"); });
    Manageritem::van = true;
    runner().setalowvan();
    block(tags::die, vec3(0, 1, pos().z + 4), vec3(2, 2, 0.5f));
    ASSERT_TRUE(until([] { return !Playermuving::isplay; }, 1));
    EXPECT_FALSE(runner().alowcallvan);
    EXPECT_FLOAT_EQ(pos().y, 3.5f);
    EXPECT_EQ(played("PlayAgian"), 1);
    EXPECT_TRUE(cameraBody().child) << "an effect before the lens";
    EXPECT_EQ(lostCalls(), 0);
    EXPECT_FALSE(flag("die"));

    // Within the lock a second crash is ignored.
    runner().startTask(runner().checkhaveitemvan());
    EXPECT_EQ(played("PlayAgian"), 1);
    // The lock opens again within 1.5 seconds, and by then the board's flags are down and gravity
    // is back. With the flag down, the same call no longer counts as a crash.
    ASSERT_TRUE(until([&] { return runner().alowcallvan; }, 1.5));
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(flag("van"));
    EXPECT_TRUE(runner().rb->useGravity());
    // The board is gone: the next call is not a crash.
    runner().startTask(runner().checkhaveitemvan());
    EXPECT_EQ(played("PlayAgian"), 1);
}

// The name is both the animator flag and the item name given to stopanimationitem; the pointer
// leads to the static flag that must fall with it.
struct EndCase {
    const char* name;
    host::ClassValue<bool>* flag;
};

class PowerupEnd : public Powerups, public ::testing::WithParamInterface<EndCase> {};

// Sneakers and magnet are both put on in every case, so ending one item also proves that the
// others stay. Ending x2coin, for example, leaves both visuals showing and iklegth at 1, while
// hutcoin hides the magnet and brings it to 0.
TEST_P(PowerupEnd, ClearsItsFlagAndVisuals) {
    const EndCase c = GetParam();
    startRun();
    runner().GetGiay();
    runner().GetIkmagnet();
    *c.flag = true;
    runner().animationPlayer->setBool(c.name, true);
    runner().stopanimationitem(c.name, c.name);
    EXPECT_FALSE(*c.flag);
    EXPECT_FALSE(flag(c.name));
    const std::string n = c.name;
    EXPECT_EQ(runner().giayleft->activeSelf(), n != "giay");
    EXPECT_EQ(flag("rungiay"), n != "giay");
    EXPECT_EQ(runner().magnet->activeSelf(), n != "hutcoin");
    EXPECT_EQ(IKanimation::iklegth, n == "hutcoin" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Powerups, PowerupEnd,
                         ::testing::Values(EndCase{"giay", &Manageritem::giay}, EndCase{"hutcoin", &Manageritem::hutcoin},
                                           EndCase{"x2coin", &Manageritem::x2coin}, EndCase{"van", &Manageritem::van}));

// Putting the sneakers on lowers the capsule and ending them does not raise it. The standing shape
// returns only when a roll has finished, hence the settle() before the last check.
TEST_F(Powerups, SneakersKeepTheLowCapsuleUntilARoll) {
    startRun();
    runner().GetGiay();
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    runner().stopanimationitem("giay", "giay");
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::lowShape.height);
    press(host::Key::Down);
    settle();
    EXPECT_FLOAT_EQ(runner().capsule->height(), Playermuving::standingShape.height);
}

TEST_F(Powerups, MagnetHandGoesToTheMagnet) {
    startRun();
    runner().GetIkmagnet();
    // The hand's target and weights are read after one frame, which lets the animator apply the
    // pose first.
    frames(1);
    IKanimation* ik = IKanimation::IKMAGNET.get();
    ASSERT_TRUE(ik);
    EXPECT_EQ(ik->positionRighHand.get(), ik->positionmangnetl.get());
    host::Animator& a = *runner().animationPlayer;
    EXPECT_EQ(a.ikWeight(host::AvatarGoal::RightHand), 1);
    EXPECT_EQ(a.ikPosition(host::AvatarGoal::RightHand), ik->positionmangnetl->transform().position());
    EXPECT_EQ(a.ikWeight(host::AvatarGoal::LeftHand), 0);
    EXPECT_EQ(game->engine->probes().get("ik.runner").asArray()[0].asNumber(), 1);
}

TEST_F(Powerups, HeadOnDeathSwitchesEveryVisualOff) {
    startRun();
    // Set by hand so that the zeros below can only come from ExitAllItem.
    IkEmty::iklegth = IkEmty::iklegth1 = 1;
    runner().GetIkmagnet();
    runner().GetGiay();
    runner().SetVan(true);
    runner().ExitAllItem();
    EXPECT_EQ(IkEmty::iklegth, 0);
    EXPECT_EQ(IkEmty::iklegth1, 0);
    EXPECT_EQ(IKanimation::iklegth, 0);
    EXPECT_FALSE(runner().giayleft->activeSelf());
    EXPECT_FALSE(runner().magnet1->activeSelf());
    // Only the two magnet pieces go: the first stays as it was.
    EXPECT_TRUE(runner().magnet->activeSelf());
}

struct BounceCase {
    const char* tag;
    bool bounces;
};

class SneakersBounce : public Powerups, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(SneakersBounce, OffWhatTheShinsRunInto) {
    const BounceCase c = GetParam();
    startRun();
    Manageritem::giay = true;
    runner().GetGiay();
    // Running on flat ground, the feet swinging, gives no bounce.
    EXPECT_FALSE(until([&] { return runner().velocity().y > 2; }, 1));
    // The object sits low, 0.4 above the ground and 3 units ahead, so the shins meet it within the
    // half second allowed.
    pickup(c.tag, vec3(0, 0.4f, pos().z + 3), "low", 0.2f);
    const bool bounced = until([&] { return runner().velocity().y > 2; }, 0.5);
    EXPECT_EQ(bounced, c.bounces) << c.tag;
    // Gravity must agree with the bounce in both directions: the sneakers' value after one, and
    // some other value when the tag is ignored.
    EXPECT_EQ(host::gravity() == Playermuving::sneakersGravity, c.bounces);
}

INSTANTIATE_TEST_SUITE_P(Powerups, SneakersBounce,
                         ::testing::Values(BounceCase{"Untagged", true}, BounceCase{tags::coin, false},
                                           BounceCase{tags::Player, false}));

} // namespace
