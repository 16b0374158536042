#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runner/RunnerFixture.h"
#include "runstate/Tags.h"

namespace {

using host::vec3;

using Start = host::Task (*)(UImanager&);
using Upgrade = void (managerdata::*)(int);

host::Task hoverboard(UImanager& ui) { return ui.delayslideritem(0, "van"); }
host::Task magnet(UImanager& ui) { return ui.delayslideritemhut(0); }
host::Task doubleCoins(UImanager& ui) { return ui.delayslideritemx2(0); }
host::Task sneakers(UImanager& ui) { return ui.delayslideritemgiay(0); }
host::Task longFlight(UImanager& ui) { return ui.delayslideritembay(0); }

class PowerupTimers : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        flow();
        runCamera();
    }
    void start(Start s) { flow().startTask(s(flow())); }
    /// Game seconds until `done` holds, or a negative number if it never does.
    template <class F> double secondsUntil(F done, double limit) {
        const double t0 = now();
        return until(done, limit + 1) ? now() - t0 : -1;
    }
    /// Every upgrade at level 4, `own` at `level`: a timer reading the wrong key shows.
    void setLevels(Upgrade own, int level) {
        for (Upgrade u : {&managerdata::SaveDataItemMagnet, &managerdata::SaveDataItemX2,
                          &managerdata::SaveDataItemGiay, &managerdata::SaveDataItemFly})
            (profile().*u)(4);
        if (own) (profile().*own)(level - 4);
    }
};

struct TimerCase {
    const char* name;
    Start start;
    host::ClassValue<bool>* flag;
    Upgrade upgrade;  // null: the timer ignores upgrades
    int level;
    double lasts;     // seconds from the start until the flag is cleared
};

std::ostream& operator<<(std::ostream& o, const TimerCase& c) { return o << c.name << " level " << c.level; }

class TimerLength : public PowerupTimers, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerLength, HoldsItsFlagForItsDurationThenEndsThePowerup) {
    const TimerCase c = GetParam();
    setLevels(c.upgrade, c.level);
    const bool flight = c.flag == &Manageritem::baylongcoin;
    // The climb sets the long flight's flag; the timer only watches it.
    if (flight) Manageritem::baylongcoin = true;
    start(c.start);
    EXPECT_TRUE(*c.flag);
    if (!flight) runner().animationPlayer->setBool(c.name, true);

    const double lasted = secondsUntil([&] { return !*c.flag; }, c.lasts);
    EXPECT_NEAR(lasted, c.lasts, 0.05);
    // The runner's own end ran: it clears the animation flag of that name.
    if (!flight) {
        EXPECT_FALSE(flag(c.name));
    }
    frames(30);
    EXPECT_FALSE(*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    PowerupTimers, TimerLength,
    ::testing::Values(TimerCase{"van", hoverboard, &Manageritem::van, nullptr, 0, 30},
                      TimerCase{"van", hoverboard, &Manageritem::van, nullptr, 2, 30},
                      TimerCase{"hutcoin", magnet, &Manageritem::hutcoin, &managerdata::SaveDataItemMagnet, 0, 10},
                      TimerCase{"hutcoin", magnet, &Manageritem::hutcoin, &managerdata::SaveDataItemMagnet, 2, 16},
                      TimerCase{"x2coin", doubleCoins, &Manageritem::x2coin, &managerdata::SaveDataItemX2, 0, 10},
                      TimerCase{"x2coin", doubleCoins, &Manageritem::x2coin, &managerdata::SaveDataItemX2, 2, 16},
                      TimerCase{"giay", sneakers, &Manageritem::giay, &managerdata::SaveDataItemGiay, 0, 10},
                      TimerCase{"giay", sneakers, &Manageritem::giay, &managerdata::SaveDataItemGiay, 2, 16},
                      // The flight goes on 3 s after its timer, then the runner ends it.
                      TimerCase{"flight", longFlight, &Manageritem::baylongcoin, &managerdata::SaveDataItemFly, 0, 13},
                      TimerCase{"flight", longFlight, &Manageritem::baylongcoin, &managerdata::SaveDataItemFly, 2, 19}));

struct TopLevelCase {
    const char* name;
    Start start;
    host::ClassValue<bool>* flag;
    const char* key;
};

std::ostream& operator<<(std::ostream& o, const TopLevelCase& c) { return o << c.name; }

class TopLevelTimer : public PowerupTimers, public ::testing::WithParamInterface<TopLevelCase> {};

// At the largest level the store holds, a timer is as long as a count of
// steps can be: past level 5's 25 s it still runs, its bar far longer.
TEST_P(TopLevelTimer, RunsLongerThanAnyLevelBelowIt) {
    const TopLevelCase c = GetParam();
    host::store().setInt(c.key, std::numeric_limits<int>::max());
    if (c.flag == &Manageritem::baylongcoin) Manageritem::baylongcoin = true;
    start(c.start);
    ASSERT_TRUE(*c.flag);
    EXPECT_FALSE(until([&] { return !*c.flag; }, 30)) << "ended within 30 s";
    EXPECT_TRUE(*c.flag);
}

INSTANTIATE_TEST_SUITE_P(PowerupTimers, TopLevelTimer,
                         ::testing::Values(TopLevelCase{"hutcoin", magnet, &Manageritem::hutcoin, "magnet"},
                                           TopLevelCase{"x2coin", doubleCoins, &Manageritem::x2coin, "x2"},
                                           TopLevelCase{"giay", sneakers, &Manageritem::giay, "giay"},
                                           TopLevelCase{"flight", longFlight, &Manageritem::baylongcoin, "itemfly"}));

struct RestartCase {
    const char* name;
    Start start;
    host::ClassValue<bool>* flag;
    void (Playermuving::*pickup)();       // the runner's part of the pickup, if any
    host::Ref<host::GameObject> Playermuving::*visual;  // shown while it runs, if any
};

std::ostream& operator<<(std::ostream& o, const RestartCase& c) { return o << c.name; }

class TimerRestart : public PowerupTimers, public ::testing::WithParamInterface<RestartCase> {};

// A second pickup halfway: off for 0.2 s, then a full duration from then on.
TEST_P(TimerRestart, ASecondPickupStartsAFullDurationAfterAShortGap) {
    const RestartCase c = GetParam();
    auto pick = [&] {
        if (c.pickup) (runner().*c.pickup)();
        start(c.start);
    };
    pick();
    ASSERT_FALSE(until([&] { return !*c.flag; }, 5)) << "still running";
    pick();
    EXPECT_FALSE(*c.flag);
    EXPECT_NEAR(secondsUntil([&] { return *c.flag; }, 1), 0.2, 0.05);
    if (c.visual) {
        EXPECT_TRUE((runner().*c.visual)->activeSelf()) << "shown again";
    }
    // Past the first pickup's end, on to the second's.
    EXPECT_NEAR(secondsUntil([&] { return !*c.flag; }, 10), 10, 0.05);
    if (c.visual) {
        EXPECT_FALSE((runner().*c.visual)->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    PowerupTimers, TimerRestart,
    ::testing::Values(RestartCase{"magnet", magnet, &Manageritem::hutcoin, &Playermuving::GetIkmagnet, &Playermuving::magnet},
                      RestartCase{"sneakers", sneakers, &Manageritem::giay, &Playermuving::GetGiay, &Playermuving::giayleft},
                      RestartCase{"doubleCoins", doubleCoins, &Manageritem::x2coin, nullptr, nullptr}));

struct BoardRestartCase {
    int owned;  // boards in the profile before the first ride
    int left;   // after a second board is picked up while riding
};

std::ostream& operator<<(std::ostream& o, const BoardRestartCase& c) { return o << c.owned << " owned"; }

class BoardRestart : public PowerupTimers, public ::testing::WithParamInterface<BoardRestartCase> {};

// A board picked up while riding starts the ride again: the pickup's board and
// one more are spent (never below none), the ride goes on without a break and
// the model stands on the board again for the whole new ride.
TEST_P(BoardRestart, ABoardPickedUpWhileRidingRestartsTheRide) {
    const BoardRestartCase c = GetParam();
    game->startRun(5);
    auto lift = [&] { return runner().playermodol->transform().position().y - pos().y; };
    const float groundLift = lift();
    profile().savevan(c.owned - profile().getvan());
    runner().startTask(runner().delayfordestroiitemmain());
    frames(1);
    ASSERT_TRUE(Manageritem::van);
    const float onBoard = lift();
    EXPECT_NEAR(onBoard - groundLift, 0.3f, 0.01f) << "the model stands on the board";
    until([] { return false; }, 10);

    profile().savevan(1);  // the pickup's board
    runner().startTask(runner().delayfordestroiitemmain());
    EXPECT_FALSE(Manageritem::van);
    bool rideBroke = false;
    const double gap = secondsUntil([&] {
        rideBroke = rideBroke || !flag("van");
        return Manageritem::van;
    }, 1);
    EXPECT_NEAR(gap, 0.2, 0.05);
    EXPECT_FALSE(rideBroke) << "the replaced timer does not stop the ride";
    EXPECT_EQ(profile().getvan(), c.left);
    bool keptLift = true;
    EXPECT_NEAR(secondsUntil([&] {
        if (!Manageritem::van) return true;
        keptLift = keptLift && std::abs(lift() - onBoard) < 0.01f;
        return false;
    }, 30), 30, 0.05);
    EXPECT_TRUE(keptLift) << "the restarted ride keeps the model on the board";
    EXPECT_FALSE(flag("van"));
}

INSTANTIATE_TEST_SUITE_P(PowerupTimers, BoardRestart,
                         ::testing::Values(BoardRestartCase{3, 1}, BoardRestartCase{1, 0}));

// Whoever clears a flag ends its timer: a later pickup is not cut short by it.
TEST_F(PowerupTimers, AClearedFlagEndsTheTimerAtItsNextStep) {
    start(magnet);
    frames(60);
    Manageritem::mngitem->DeleteAllItemWendie();  // the revive offer
    runner().magnet->setActive(true);
    frames(7);
    EXPECT_FALSE(runner().magnet->activeSelf()) << "the timer ended the magnet";
    start(magnet);
    EXPECT_NEAR(secondsUntil([] { return !Manageritem::hutcoin; }, 10), 10, 0.05);
}

// A long flight ends a ride's timer, which stops the ride on the runner.
TEST_F(PowerupTimers, ALongFlightEndsTheRide) {
    profile().savevan(1);
    runner().startTask(runner().delayfordestroiitemmain());
    frames(30);
    ASSERT_TRUE(flag("van"));
    Manageritem::baylongcoin = true;
    frames(7);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(flag("van"));
}

// A long flight whose coin trail ended early is not ended again by its timer.
TEST_F(PowerupTimers, AFlightEndedByItsTrailIsLeftAlone) {
    Manageritem::baylongcoin = true;
    start(longFlight);
    frames(60);
    Manageritem::baylongcoin = false;  // the trail's last coin
    Playermuving::speedmuving = 30;
    until([] { return false; }, 15);
    EXPECT_FLOAT_EQ(Playermuving::speedmuving, 30) << "no second slow-down";
}

} // namespace
