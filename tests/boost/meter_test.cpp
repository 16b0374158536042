// The max-speed meter: its 32-bit charge and label, the icons and the coin
// emitters, the dash's speeds and finish, and the field-of-view pulses, on
// the real scene.
#include <gtest/gtest.h>

#include <cmath>

#include "boost/Slideraxspeed.h"
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "track/Makesupway.h"
#include "support/GameHarness.h"

namespace {

class Meter : public ::testing::Test {
protected:
    void SetUp() override {
        // Two frames let the scene come up before the instance is used. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so the helpers below can dereference the instance
        // without a check.
        game.frames(2);
        ASSERT_TRUE(Slideraxspeed::instance);
    }
    Slideraxspeed& meter() { return *Slideraxspeed::instance; }
    std::string label() { return meter()._Showloaddelay->text; }
    int animValue() { return meter().maxspeedojectanimator->getComponent<host::Animator>()->getInteger("value"); }
    // Euler angles are read here as 0 to 360, so a needle turned slightly below zero shows as just
    // under 360.
    float needle() { return meter()._kim->transform().localEulerAngles().z; }
    void coins(int n) {
        for (int i = 0; i < n; ++i) meter().Getvalue();
    }
    // Turns seconds into 60ths, rounded to the nearest frame: 0.12 s gives 7.2 + 0.5, cut to 7
    // frames, or about 0.117 s. That is still longer than one 0.1 s dash step.
    void seconds(double s) { game.frames(static_cast<int>(s * 60 + 0.5)); }
    // A run high over the track at `speed`, where nothing stands in the way
    // and no speed-up comes.
    void runAbove(float speed) {
        game.startRun(speed);
        Playermuving& p = *Playermuving::player;
        // Without this the runner would fall from height 12 back to the track and its obstacles.
        p.rb->setUseGravity(false);
        p.setPosition(host::vec3(0, 12, p.position().z));
        // A coin threshold of about a thousand million cannot be reached here, so the speeds the
        // tests compare come from the dash alone.
        UImanager::coinforuplv = 1 << 30;
    }
    // As a player gets there: 201 coins, the needle turned full.
    void fullDash() {
        coins(201);
        meter().ClicToMaxSpeed();
    }
    GameHarness game;
};

TEST_F(Meter, TwoHundredCoinsRead100PercentButOnlyThe201stFillsIt) {
    float expected = 0;
    // Repeats the meter's own float additions so that the sum can be compared exactly. The
    // rounding errors add up to 0.9999992, which a single multiplication by 200 would not show.
    for (int i = 0; i < 200; ++i) expected = std::min(1.0f, expected + 0.005f);
    coins(200);
    EXPECT_EQ(meter().fill(), expected);
    EXPECT_FLOAT_EQ(meter().fill(), 0.9999992f);
    EXPECT_EQ(label(), "100%");
    EXPECT_NE(animValue(), 1);
    EXPECT_NEAR(needle(), 180, 0.05f) << "-0.9 degrees a coin";
    meter().ClicToMaxSpeed();
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem) << "not full yet";

    coins(1);
    EXPECT_EQ(meter().fill(), 1.0f);
    EXPECT_EQ(animValue(), 1);
    EXPECT_TRUE(meter().maxspeedojectanimator->getComponent<host::Animator>()->enabled());
    const float full = needle();
    coins(5);
    EXPECT_EQ(meter().fill(), 1.0f);
    EXPECT_EQ(needle(), full) << "a full meter's coins leave the needle alone";
}

TEST_F(Meter, LabelRoundsHalvesToEvenWhileCharging) {
    // The 32-bit sums of 0.005 land on exact halves of a percent at 1, 3, 17
    // and 29 coins, and just off them elsewhere (5 coins: 2.4999998).
    const struct { int coins; const char* label; } cases[] = {
        {1, "0%"}, {3, "2%"}, {17, "8%"}, {29, "14%"}, {5, "2%"}, {19, "10%"}, {199, "99%"}, {200, "100%"}};
    for (const auto& c : cases) {
        // Each case must start from an empty meter, because the rounding error depends on the
        // whole run of additions. Exact halves go to the even neighbour: 0.5 reads 0, 1.5 reads 2,
        // 8.5 reads 8 and 14.5 reads 14.
        meter().Getfalse();
        coins(c.coins);
        EXPECT_EQ(label(), c.label) << c.coins << " coins at " << meter().fill();
    }
}

TEST_F(Meter, IconsFlyToTheNeedleAndComeBackToThePool) {
    EXPECT_EQ(meter().Hidecoin.size(), 15u);
    coins(16);
    EXPECT_TRUE(meter().Hidecoin.empty()) << "the sixteenth coin charges without an icon";
    EXPECT_FLOAT_EQ(meter().fill(), 16 * 0.005f);
    game.startRun();
    UImanager& flow = *UImanager::uimanager;
    flow.panelcoin->setActive(true);  // the HUD, as the play button shows it
    flow.showslidermaxspeed->setActive(true);
    seconds(3);
    EXPECT_EQ(meter().Hidecoin.size(), 15u) << "every icon arrived and went back";
    // An icon counts as returned when it is hidden and back under its original parent; the pool's
    // size alone would not show an icon left visible on the HUD.
    for (auto& icon : meter().Hidecoin) {
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(icon->transform().parent(), &meter().makeintance->transform());
    }
}

TEST_F(Meter, EmittersTakeTurnsAndSoundOffStillAdvancesTheCounter) {
    ASSERT_EQ(meter().HidecoininGame.size(), 20u);
    for (auto& e : meter().HidecoininGame) EXPECT_EQ(e->transform().parent(), &Playermuving::player->transform());
    // Starts at the last of the 20 emitters: the coin plays number 19, then the index wraps to 0.
    // The three silent coins further down therefore use emitters 0 to 2, which have not sounded in
    // this test.
    meter().value = 19;
    coins(1);
    EXPECT_EQ(meter().value, 0) << "wraps after the last emitter";
    EXPECT_TRUE(meter().HidecoininGame[19]->getComponent<host::SoundPlayer>()->isPlaying());

    host::store().setInt("setting", 0);
    coins(3);
    EXPECT_EQ(meter().value, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(meter().HidecoininGame[static_cast<std::size_t>(i)]->getComponent<host::SoundPlayer>()->isPlaying()) << i;
}

TEST_F(Meter, NoDashBelowFullOrDuringALongFlightOrOnTopOfAnother) {
    runAbove(15);
    // This is the sum that 200 coins leave, the closest value below full that charging reaches.
    meter().showCharge(0.9999992f);
    meter().ClicToMaxSpeed();
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem);

    meter().showCharge(1);
    Manageritem::baylongcoin = true;
    meter().ClicToMaxSpeed();
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem);
    // The flag is static, so it must be cleared before the next press can start a dash.
    Manageritem::baylongcoin = false;

    meter().ClicToMaxSpeed();
    meter().ClicToMaxSpeed();  // a second press before the first drain
    EXPECT_TRUE(Slideraxspeed::IntheuseingItem);
    // 15 doubled is 30; had the second press counted as well, the speed would be 60.
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 30) << "doubled once";
    EXPECT_EQ(animValue(), 2);
}

struct Speeds {
    float before, during, after;
};
// Meter already derives from Test, so the parameter comes from WithParamInterface. TestWithParam
// would bring in a second Test base.
class DashSpeeds : public Meter, public ::testing::WithParamInterface<Speeds> {};

// The floors show with a start of 5: doubling gives 10, which is raised to 30, and halving that
// ends at 15 rather than 5. From 20 the floors play no part: 40, then 20 again.
TEST_P(DashSpeeds, DoubleAtLeast30ThenHalfAtLeast15) {
    const Speeds s = GetParam();
    runAbove(s.before);
    fullDash();
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, s.during);
    seconds(0.15);
    EXPECT_EQ(label(), "99%") << "truncated while draining";
    // 9.65 s have now passed, so about 96 of the 100 drain steps are done and the dash must still
    // be on. The next wait takes it to 10.25 s, past the last step.
    seconds(9.5);
    EXPECT_TRUE(Slideraxspeed::IntheuseingItem);
    seconds(0.6);
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem) << "100 steps of 0.1 s";
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, s.after);
    EXPECT_EQ(meter().fill(), 0.0f);
    EXPECT_EQ(label(), "0%");
    EXPECT_EQ(animValue(), 3);
    // 201 charging turns of -0.9 against 100 of +1.8: the filling coin's
    // turn stays until a lost run resets the needle.
    EXPECT_NEAR(needle(), 359.1f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Meter, DashSpeeds,
                         ::testing::Values(Speeds{5, 30, 15}, Speeds{20, 40, 20}, Speeds{15, 30, 15}, Speeds{18, 36, 18}));

TEST_F(Meter, TheVolumeCoolsThreeSecondsAfterTheDash) {
    runAbove(15);
    fullDash();
    host::GameObject& volume = *meter()._showmaxspeed;
    EXPECT_TRUE(volume.activeSelf());
    seconds(10.2);
    ASSERT_FALSE(Slideraxspeed::IntheuseingItem);
    EXPECT_TRUE(volume.activeSelf());
    EXPECT_FALSE(volume.getComponent<host::BoxCollider>()->enabled()) << "still there, but smashing nothing";
    seconds(3.1);
    EXPECT_FALSE(volume.activeSelf());
    // The collider is switched back on while the volume is hidden, so the next dash finds it ready
    // to smash.
    EXPECT_TRUE(volume.getComponent<host::BoxCollider>()->enabled());
    EXPECT_FALSE(meter().maxspeedojectanimator->getComponent<host::Animator>()->enabled());
}

TEST_F(Meter, ALostRunEndsTheDashAtItsNextStepWithoutRevivingTheRun) {
    runAbove(20);
    fullDash();
    seconds(2);
    Playermuving::isplay = false;
    seconds(0.12);
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 20);
    EXPECT_EQ(meter().fill(), 0.0f);
    // Leaves time for a delayed track reset to show itself, since one would turn isplay back on
    // after the dash had already finished.
    seconds(1);
    EXPECT_FALSE(Playermuving::isplay) << "the track reset would switch the lost run back on";
    EXPECT_TRUE(Makesupway::makemap->alowback);
}

TEST_F(Meter, GetfalseEmptiesTheMeterAndTheDashFinishesAtItsNextStep) {
    runAbove(15);
    fullDash();
    seconds(1);
    meter().Getfalse();
    EXPECT_EQ(meter().fill(), 0.0f);
    EXPECT_EQ(label(), "0%");
    EXPECT_EQ(needle(), 0);
    EXPECT_EQ(animValue(), 3);
    // Getfalse clears the display at once, but the speed is put back by the drain loop, so one 0.1
    // s step has to pass first.
    seconds(0.12);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 15) << "the full finish: 30 halved";
    EXPECT_FALSE(Makesupway::makemap->alowback) << "the track reset is under way for the run still on";
}

TEST_F(Meter, FieldOfViewPulsesOnlyFromExactly75OrExactly100) {
    host::Camera& cam = *host::Camera::main();
    EXPECT_EQ(cam.fieldOfView, 75) << "the view at rest";
    meter().startTask(meter().fieldOfView());
    seconds(0.6);
    const float midway = cam.fieldOfView;
    EXPECT_GT(midway, 75);
    EXPECT_LT(midway, 100);
    // This second pulse starts while the first is still running. If it acted from an in-between
    // angle, the view would not settle on 100 below.
    meter().startTask(meter().fieldOfView());  // between the two: nothing
    // With the earlier 0.6 s this makes 1.4 s, enough for a whole pulse. The end value has to be
    // exactly 100, or the pulse back to 75 could not start.
    seconds(0.8);
    EXPECT_EQ(cam.fieldOfView, 100);
    meter().startTask(meter().fieldOfView());
    seconds(1.4);
    EXPECT_EQ(cam.fieldOfView, 75);
    cam.fieldOfView = 80;
    meter().startTask(meter().fieldOfView());
    seconds(1.4);
    EXPECT_EQ(cam.fieldOfView, 80);
}

TEST_F(Meter, TheDashWidensTheViewAndRaisesTheBallsPitchThenBringsBothBack) {
    runAbove(15);
    host::Camera& cam = *host::Camera::main();
    host::SoundPlayer& hum = *meter().effctpaler->getComponent<host::SoundPlayer>();
    // Read before the dash as the baseline, because the pitch is raised by 2.5 relative to it and
    // must come back to the same value.
    const float pitch = hum.pitch();
    fullDash();
    EXPECT_TRUE(meter().effctpaler->activeSelf());
    seconds(1.4);
    EXPECT_EQ(cam.fieldOfView, 100);
    EXPECT_NEAR(hum.pitch(), pitch + 2.5f, 1e-4f);
    // 1.4 + 8.9 = 10.3 s, just past the 10 s dash. The view and pitch then get another 1.4 s to
    // return.
    seconds(8.9);
    ASSERT_FALSE(Slideraxspeed::IntheuseingItem);
    seconds(1.4);
    EXPECT_EQ(cam.fieldOfView, 75);
    EXPECT_NEAR(hum.pitch(), pitch, 1e-4f);
}

// A dash cut short before its ball began to close, by a lost run or a reset
// of the meter: the ball goes with it, silent, and the next dash's ball grows
// from nothing again.
TEST_F(Meter, ADashCutShortPutsItsBallAwayAndTheNextOneGrowsAfresh) {
    // Lambdas without captures convert to plain function pointers, so each case can carry its own
    // way of ending the dash.
    const struct {
        const char* how;
        void (*cut)(Slideraxspeed&);
    } cases[] = {{"the run lost", [](Slideraxspeed&) { Playermuving::isplay = false; }},
                 {"the meter reset", [](Slideraxspeed& m) { m.Getfalse(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        runAbove(20);
        host::GameObject& ball = *meter().effctpaler;
        host::SoundPlayer& hum = *ball.getComponent<host::SoundPlayer>();
        fullDash();
        seconds(1);
        ASSERT_TRUE(ball.activeSelf());
        ASSERT_TRUE(hum.isPlaying());
        c.cut(meter());
        seconds(0.12);
        ASSERT_FALSE(Slideraxspeed::IntheuseingItem);
        EXPECT_FALSE(ball.activeSelf()) << "the ball stayed up after the dash";
        EXPECT_FALSE(hum.isPlaying()) << "its hum went on after the dash";
        // Waits out the three seconds of cooling after the dash, so that its late steps cannot
        // touch the ball of the next one.
        seconds(3.5);

        // The run is started afresh because the first case left isplay false, and a dash would end
        // at its next step without a run.
        runAbove(20);
        fullDash();
        EXPECT_TRUE(ball.activeSelf());
        seconds(3.2);
        // Growth adds to the current scale, so a ball put away at a leftover size would end up
        // larger than 9.
        EXPECT_NEAR(ball.transform().localScale().x, 9, 0.1f) << "grown by nine from nothing";
        // Ends this dash too and lets it cool, so the second case begins from the same state as
        // the first.
        meter().Getfalse();
        seconds(3.5);
    }
}

// The game stands still through a pause and its countdown: so does the hum.
TEST_F(Meter, TheBallsHumHoldsWhileThePausedGameStandsStill) {
    runAbove(20);
    host::SoundPlayer& hum = *meter().effctpaler->getComponent<host::SoundPlayer>();
    fullDash();
    seconds(1);
    ASSERT_TRUE(hum.isPlaying());
    inthepanelpause::pauses->pause();
    game.frames(2);
    EXPECT_TRUE(hum.isPaused());
    inthepanelpause::pauses->Resume();
    game.frames(2);
    EXPECT_TRUE(hum.isPaused()) << "the countdown runs with the game still";
    // Waits on the time scale rather than a fixed time, so the test does not depend on the
    // countdown's exact length. The extra frame afterwards lets the hum follow the restarted
    // clock.
    ASSERT_TRUE(game.until([&] { return game.engine->time().timeScale() > 0; }, 5));
    game.frames(1);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_TRUE(Slideraxspeed::IntheuseingItem) << "the dash goes on where it was";
}

} // namespace
