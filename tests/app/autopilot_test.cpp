// The autopilot plays the real game through its input: the menus, a run,
// and the figures it reports, deaths with what the runner met.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autopilot.h"
#include "app/ScenarioRunner.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"

namespace {

struct AutopilotGame : GameHarness {
    explicit AutopilotGame(std::uint64_t seed, app::Autopilot::Settings s = {}) : GameHarness(seed), pilot(s) {
        engine->store().setInt("hd", 1);
        engine->addDriver(pilot);
    }
    ~AutopilotGame() { engine->removeDriver(pilot); }
    app::Autopilot pilot;
};

// Deterministic per seed: these seeds lay trains, ramps, barriers and moving
// trains in their first minute. In seed 91's 15th second the one way past a
// standing train clears its face by no more than the planner's margin: a
// frame later its figures, a few thousandths of a unit apart, find no way.
class AutopilotSeeds : public testing::TestWithParam<int> {};

TEST_P(AutopilotSeeds, PressesPlayAndRunsAMinuteWithoutADeathCollectingCoins) {
    app::Autopilot::Settings s;
    s.revive = false;
    AutopilotGame g(static_cast<std::uint64_t>(GetParam()), s);
    ASSERT_TRUE(g.until([&] { return g.pilot.inRun(); }, 10)) << "the autopilot never started a run from the menu";
    int deaths = 0;
    g.until([&] {
        deaths = static_cast<int>(g.pilot.currentRun().deaths.size());
        return deaths > 0 || g.pilot.currentRun().seconds >= 60;
    }, 90);
    const auto& run = g.pilot.currentRun();
    ASSERT_EQ(deaths, 0) << run.deaths[0].cause << " after " << run.deaths[0].seconds << " s";
    EXPECT_GE(run.seconds, 60);
    EXPECT_GT(run.distance, 650);  // 16 units a second of game time, which runs at 0.8 and more
    EXPECT_GT(run.coins, 50);
    EXPECT_NEAR(run.score, UImanager::coinmuving, 20);
}

INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotSeeds, testing::Values(1, 3, 5, 91));

TEST(Autopilot, ADeathIsReportedWithWhatTheRunnerRanInto) {
    app::Autopilot::Settings s;
    s.revive = false;
    AutopilotGame g(1, s);
    ASSERT_TRUE(g.until([&] { return g.pilot.inRun(); }, 10));
    // Hands off: the runner runs straight on in its lane into what comes.
    g.pilot.setEnabled(false);
    ASSERT_TRUE(g.until([&] { return !g.pilot.currentRun().deaths.empty(); }, 60)) << "the runner never died";
    // Back on, it lets the revive offer go and the run ends at the tally.
    g.pilot.setEnabled(true);
    ASSERT_TRUE(g.until([&] { return !g.pilot.finishedRuns().empty(); }, 20));
    ASSERT_GE(g.pilot.finishedRuns().size(), 1u);
    const auto& run = g.pilot.finishedRuns()[0];
    ASSERT_EQ(run.deaths.size(), 1u);
    const std::string& cause = run.deaths[0].cause;
    EXPECT_TRUE(cause.find("head-on into a") == 0 || cause.find("caught") == 0) << cause;
    EXPECT_NE(cause.find("lane at z"), std::string::npos) << cause;
    EXPECT_NE(cause.find("(pattern "), std::string::npos) << cause;
    EXPECT_EQ(cause.find("no way through"), std::string::npos) << "nothing was planned: " << cause;
    EXPECT_GT(run.deaths[0].z, 0);
    // Its figures are one JSON line.
    host::Json parsed;
    EXPECT_TRUE(host::Json::parse(run.json(), parsed)) << run.json();
    EXPECT_TRUE(parsed.isObject());
}

TEST(Autopilot, ScriptCommandSwitchesItAndItsFiguresComeOutAtTheEnd) {
    GameHarness g(3);
    app::Script script;
    app::ScriptError error;
    ASSERT_TRUE(app::parseScript("store int hd 1\nautopilot on\nuntil run.isplay == true timeout 10\nwait 5\n"
                                 "autopilot off\nwait 0.5\nautopilot on\nwait 5\n",
                                 script, error))
        << error.text();
    std::ostringstream out, err;
    ASSERT_EQ(app::runScript(*g.engine, script, {}, out, err), 0) << err.str();
    const std::string text = out.str();
    const auto at = text.find("{\"autopilot\"");
    ASSERT_NE(at, std::string::npos) << text;
    host::Json figures;
    ASSERT_TRUE(host::Json::parse(text.substr(at, text.find('\n', at) - at), figures));
    const host::Json* inner = nullptr;
    for (auto& [k, v] : figures.asObject())
        if (k == "autopilot") inner = &v;
    ASSERT_TRUE(inner);
    for (auto& [k, v] : inner->asObject())
        if (k == "distance") {
            EXPECT_GT(v.asNumber(), 100);
        }
}

} // namespace
