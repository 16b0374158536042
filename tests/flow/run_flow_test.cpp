// The run flow on the real scene with a clear track: the revive offer's cost
// and timing, what a death records, the speed-ups, the HUD's texts and the
// pause with its settings.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "flow/NewHighscore.h"
#include "flow/autoscale.h"
#include "flow/inthepanelpause.h"
#include "runner/RunnerFixture.h"
#include "track/Makesupway.h"

namespace {

class RunFlow : public MenuTest {
protected:
    /// A death as the runner's death routine reports it.
    void die() {
        Playermuving::isplay = false;
        flow().Lost();
    }
    /// Waits for the offer to open.
    void offerOpens() { ASSERT_TRUE(until([&] { return active(flow().panelseleckey); }, 1)); }
};

// The n-th offer of a run: 1 key, 2, then 2 to the n.
TEST_F(RunFlow, EachOfferInARunCostsMoreKeys) {
    const struct {
        int offer, cost;
    } cases[] = {{1, 1}, {2, 2}, {3, 8}, {4, 16}, {5, 32}};
    startRun();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        flow().checkthedie = c.offer - 1;
        die();
        offerOpens();
        EXPECT_EQ(flow().checkthedie, c.offer);
        EXPECT_EQ(flow().needkey, c.cost);
        EXPECT_EQ(text(flow().yourkeyneed), std::to_string(c.cost));
        // Revived for nothing, as after a video, so that the next offer can open.
        flow()._continuedMuvingWenCliCads = true;
        frames(1);
        flow().Playnow();
        ASSERT_TRUE(until([&] { return flow().alowcall && !active(flow().panelseleckey); }, 3));
        EXPECT_EQ(profile().getkey(), 4);
    }
}

// The seconds read 5 to 1, one each half second of game time, and the ring
// is empty 2.5 s after the panel opens.
TEST_F(RunFlow, TheOfferCountsDownItsSecondsAndEmptiesItsRing) {
    startRun();
    die();
    offerOpens();
    const double opened = now();
    std::vector<std::pair<std::string, double>> seen{{text(flow().showdelay), 0}};
    double empty = -1;
    until(
        [&] {
            if (text(flow().showdelay) != seen.back().first) seen.emplace_back(text(flow().showdelay), now() - opened);
            if (empty < 0 && flow()._imgslidercicle->fillAmount() < 0.005f) empty = now() - opened;
            return !active(flow().panelseleckey);
        },
        4);
    ASSERT_EQ(seen.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(seen[k].first, std::to_string(5 - k));
        EXPECT_NEAR(seen[k].second, 0.5 * k, 1.5 / 60) << seen[k].first;
    }
    EXPECT_NEAR(empty, 2.475, 1.5 / 60) << "the last of the hundred steps empties it";
    EXPECT_EQ(flow().checkthedie, 0) << "the run has ended";
}

// The balance gains the coins of a run once, however often it dies: a
// revived run that dies again adds only what it picked up since.
TEST_F(RunFlow, ARevivedRunKeepsItsScoreAndCoinsAndBanksEachCoinOnce) {
    profile().savekey(10);
    const int coins0 = profile().Getcoin();
    // The revive clears the track ahead, which lets the run go on.
    game->scene().findAny("Makesupway")->setActive(true);
    startRun();
    UImanager::coin = 12;
    die();
    EXPECT_EQ(profile().Getcoin(), coins0 + 12);
    offerOpens();
    flow().ontheseleckey();
    ASSERT_TRUE(until([] { return Playermuving::isplay; }, 1));
    const int score = UImanager::coinmuving;
    EXPECT_GT(score, 0);
    EXPECT_EQ(UImanager::coin, 12);
    EXPECT_EQ(flow().checkthedie, 1);
    frames(30);
    EXPECT_GE(UImanager::coinmuving, score) << "the score goes on from where it was";
    UImanager::coin = 20;
    die();
    EXPECT_EQ(profile().Getcoin(), coins0 + 20);
    EXPECT_EQ(profile().getkey(), 4 + 10 - 1);
    // A second call while the offer runs records again but opens nothing new.
    die();
    EXPECT_EQ(profile().Getcoin(), coins0 + 20);
    EXPECT_EQ(flow().checkthedie, 2);
}

// The first lost run ends the tutorial; the best score is kept.
TEST_F(RunFlow, TheFirstLostRunEndsTheTutorialAndABetterScoreIsTheBest) {
    host::store().deleteKey("hd");
    Makesupway::isnewgame = true;
    startRun();
    UImanager::coinmuving = 250;
    die();
    EXPECT_EQ(host::store().getInt("hd"), 1);
    EXPECT_FALSE(Makesupway::isnewgame);
    EXPECT_EQ(profile().getmuving(), 250);
    EXPECT_TRUE(flow().showthenewsocore);
    EXPECT_EQ(text(flow().newsoccoretxt), "250");
}

// Each step adds 0.05 to the time scale and 1.5 to the speed while the scale
// is at most 1.1, at scores above 2000, 4000, 8000, ...
TEST_F(RunFlow, SpeedUpsStopOnceTheTimeScalePassesOnePointOne) {
    const struct {
        float scale;
        int steps;
    } cases[] = {{0.8f, 7}, {0.6f, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        UImanager::coinforuplv = 2000;
        startRun(16);
        host::time().setTimeScale(c.scale);
        // Far along the track, every frame's score is past any threshold.
        for (int i = 0; i < 30; ++i) {
            runner().setPosition(host::vec3(0, pos().y, 1e6f));
            frames(1);
        }
        EXPECT_NEAR(host::time().timeScale(), c.scale + 0.05f * c.steps, 1e-4);
        EXPECT_NEAR(Playermuving::speedmuving, 16 + 1.5f * c.steps, 1e-3);
        EXPECT_EQ(UImanager::coinforuplv, 2000 << c.steps);
        Playermuving::isplay = false;
        host::time().setTimeScale(1);
        runner().setPosition(host::vec3(0, pos().y, 0));
        frames(2);
    }
}

TEST_F(RunFlow, TheHudShowsZerosAndHowFarTheBestIsAhead) {
    startRun();
    frames(1);
    EXPECT_EQ(text(flow().gettex), "000") << "a best of 0";
    profile().savemuving(5000);
    Playermuving::isplay = true;
    frames(1);
    const int ahead = std::stoi(text(flow().gettex));
    EXPECT_EQ(ahead, 5000 - UImanager::coinmuving);
    EXPECT_EQ(text(flow().cointxt).size(), 6u);
    EXPECT_EQ(text(flow().coinmain), "0000");
}

// The leading zeros by the length of what the label holds.
TEST_F(RunFlow, LeadingZerosFillTheScoreToSixAndTheCoinsToFour) {
    const struct {
        const char *score, *shown;
    } scores[] = {{"", "0000"}, {"7", "00007"}, {"37", "000037"}, {"123", "000123"},
                  {"1234", "001234"}, {"12345", "012345"}, {"123456", "123456"}, {"1234567", "1234567"}};
    const struct {
        const char *coins, *shown;
    } coins[] = {{"7", "0007"}, {"12", "0012"}, {"123", "0123"}, {"1234", "01234"}, {"12345", "12345"}};
    autoscale& zeros = *autoscale::atsc;
    for (const auto& c : scores) {
        zeros.distance->text = c.score;
        zeros.toscale();
        EXPECT_EQ(zeros.distance->text, c.shown) << "score " << c.score;
    }
    for (const auto& c : coins) {
        zeros.valuecointxt->text = c.coins;
        zeros.toscale();
        EXPECT_EQ(zeros.valuecointxt->text, c.shown) << "coins " << c.coins;
    }
}

// A long flight that starts during a ride hides the ride's bar at once.
TEST_F(RunFlow, ALongFlightHidesTheBoardBarAtOnce) {
    startRun();
    flow().startTask(flow().delayslideritem(0, "van"));
    frames(3);
    ASSERT_TRUE(barShown(flow().timeriteam));
    Manageritem::baylongcoin = true;
    flow().startTask(flow().delayslideritembay(0));
    EXPECT_FALSE(barShown(flow().timeriteam));
    EXPECT_FALSE(active(flow().panelslidervan));
    EXPECT_TRUE(barShown(flow().timeriteambay));
}

// The sign slides in and stops within a unit of its place; leaving the
// screen puts it 0.6 units back.
TEST_F(RunFlow, TheNewBestSignStopsAtItsPlace) {
    flow().opennewHideSocore->setActive(true);
    frames(1);
    ASSERT_TRUE(NewHighscore::newhigh);
    NewHighscore& sign = *NewHighscore::newhigh;
    auto gap = [&] { return glm::distance(sign.transform().position(), sign.getnewPosition->transform().position()); };
    ASSERT_TRUE(until([&] { return gap() <= 1; }, 5));
    const float stopped = gap();
    EXPECT_GT(stopped, 0.95f);
    frames(30);
    EXPECT_NEAR(gap(), stopped, 1e-4f) << "it stays where it stopped";
    sign.backtotranform();
    EXPECT_NEAR(gap(), stopped + 0.6f, 1e-3f);
}

// The tally counts the run's score and coins up in steps of a twentieth,
// 0.06 s apart, and ends on the exact numbers.
TEST_F(RunFlow, TheTallyCountsUpInTwentyStepsAndEndsOnTheExactNumbers) {
    profile().savemuving(1000000);
    startRun();
    UImanager::coinmuving = 1234;
    UImanager::coin = 59;
    die();
    ASSERT_TRUE(until([&] { return active(flow().panellost); }, 4));
    ASSERT_TRUE(until([&] { return text(flow().yourcoinmuvingnow) == "61"; }, 1.5));
    const double first = now();
    std::vector<std::string> scores{"61"};
    std::string coins;
    until(
        [&] {
            if (text(flow().yourcoinmuvingnow) != scores.back()) scores.push_back(text(flow().yourcoinmuvingnow));
            if (scores.size() == 2) coins = text(flow().yourcoinnow);
            return scores.back() == "1234";
        },
        2);
    // The twentieth step's 1220 gives way to the exact score in the same frame.
    // Each wait ends at the first frame past its 0.06 s.
    EXPECT_GE(now() - first, 19 * 0.06 - 1e-6);
    EXPECT_LE(now() - first, 19 * (0.06 + 1.0 / 60) + 1e-6);
    ASSERT_EQ(scores.size(), 20u);
    EXPECT_EQ(scores[18], "1159");
    EXPECT_EQ(coins, "4") << "the coins step by 59 / 20";
    EXPECT_EQ(text(flow().yourcoinnow), "59");
    EXPECT_EQ(UImanager::coinmuving, 0);
    EXPECT_EQ(UImanager::coin, 0);
}

// The new-best screen shows the selected character and no other.
TEST_F(RunFlow, TheNewBestScreenShowsTheSelectedCharacter) {
    profile().Setnowcharacter("nvgau");
    startRun();
    UImanager::coinmuving = 500;
    die();
    ASSERT_TRUE(until([&] { return active(flow().newcoinmaxmung); }, 4));
    EXPECT_TRUE(active(flow().opennewHideSocore));
    EXPECT_FALSE(active(flow().panelcoin));
    std::vector<std::string> shown;
    for (host::Transform* c : flow().Lischaracter->transform().children())
        if (c->gameObject().activeSelf()) shown.push_back(c->gameObject().name);
    EXPECT_EQ(shown, std::vector<std::string>{"nvgau"});
    // The tap leads on to the tally.
    flow().tabtabcontinued();
    frames(1);
    EXPECT_FALSE(active(flow().newcoinmaxmung));
    EXPECT_FALSE(active(flow().opennewHideSocore));
    EXPECT_TRUE(active(flow().panellost));
    ASSERT_TRUE(until([&] { return text(flow().yourcoinmuvingnow) == "500"; }, 3));
}

class Pause : public RunFlow {
protected:
    inthepanelpause& pause() { return *inthepanelpause::pauses; }
};

// Opening and closing the settings over the pause leaves the game paused.
TEST_F(Pause, TheSettingsOverThePauseLeaveTheGamePaused) {
    startRun(16);
    host::time().setTimeScale(0.9f);
    pause().pause();
    ASSERT_EQ(host::time().timeScale(), 0);
    pause().OnenMenuSetting();
    EXPECT_TRUE(inthepanelpause::ispause);
    EXPECT_TRUE(active(pause().panelmain));
    for (const auto* o : {&pause().btnMe, &pause().btnbuyvan, &pause().tabplaymain, &pause().btnopenshopinthemain})
        EXPECT_FALSE(active(*o));
    // Nor can the menu's other buttons be pressed: the looks shop and quit are
    // not for a paused run.
    for (const char* name : {"backcameratobehigh", "ExitGame"}) EXPECT_FALSE(game->scene().findAny(name)->activeInHierarchy()) << name;
    frames(30);
    pause().closemenuseting();
    frames(30);
    EXPECT_EQ(host::time().timeScale(), 0);
    EXPECT_FALSE(inthepanelpause::ispause);
    EXPECT_FALSE(active(pause().panelmain));
    EXPECT_TRUE(active(pause().panelpause));
    pause().Resume();
    ASSERT_TRUE(until([] { return host::time().timeScale() > 0; }, 4));
    EXPECT_FLOAT_EQ(host::time().timeScale(), 0.9f);
}

// Pausing is refused in the menu, at the start speed and while counting down.
TEST_F(Pause, OnlyARunUpToSpeedAndNotCountingDownPauses) {
    flow().onApplicationPause(true);
    EXPECT_FALSE(active(pause().panelpause));
    startRun(5);
    pause().pause();
    EXPECT_EQ(host::time().timeScale(), 1) << "speed 5";
    Playermuving::speedmuving = 16;
    flow().onApplicationPause(true);
    EXPECT_TRUE(active(pause().panelpause));
    pause().Resume();
    frames(70);
    ASSERT_EQ(Delaystart::delaysecons, 2);
    pause().pause();
    EXPECT_FALSE(active(pause().panelpause)) << "counting down";
    EXPECT_EQ(host::time().timeScale(), 0);
}

} // namespace
