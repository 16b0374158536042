// What starts a dash: a tap on the gauge, the dash key through its default
// bindings (Shift, E, a controller's Y), on the real game driven by script
// lines as a player would; a full meter only, while the gauge shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "boost/Slideraxspeed.h"
#include "support/GameHarness.h"

namespace {

bool play(host::Engine& engine, const std::string& text, std::string& err) {
    app::Script script;
    app::ScriptError error;
    if (!app::parseScript(text, script, error)) {
        err = "parse: line " + std::to_string(error.line) + ": " + error.message;
        return false;
    }
    std::ostringstream out, errors;
    const int rc = app::runScript(engine, script, {}, out, errors);
    err = errors.str();
    return rc == 0;
}

const char* kIntoARun =
    "store int hd 1\n"
    "until ui.active[0] == panelmain timeout 6\n"
    "key enter\n"
    "until run.isplay == true timeout 2\n"
    "until camera.isfolowwenstartnew == true timeout 2\n"
    "set runner.gravity false\n"
    "teleport 0 12 3\n";

struct Press {
    const char* line;
    bool dashes;
};
void PrintTo(const Press& p, std::ostream* os) { *os << p.line; }

class DashInput : public ::testing::TestWithParam<Press> {};

TEST_P(DashInput, AFullMeterDashesOnATapOrTheDashKey) {
    const Press p = GetParam();
    GameHarness game(1, false);
    game.engine->loadScene("mainlv");
    std::string err;
    ASSERT_TRUE(play(*game.engine, kIntoARun, err)) << err;
    // Not yet full: nothing starts.
    ASSERT_TRUE(play(*game.engine, std::string("set boost.fill 0.5\n") + p.line + "\nframes 2\n", err)) << err;
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem);
    ASSERT_TRUE(play(*game.engine, std::string("set boost.fill 1\n") + p.line + "\nframes 2\n", err)) << err;
    EXPECT_EQ(Slideraxspeed::IntheuseingItem, p.dashes);
}

INSTANTIATE_TEST_SUITE_P(Meter, DashInput,
                         ::testing::Values(Press{"tapui showslidermaxspeed", true}, Press{"key dash", true},
                                           Press{"keyboard Left Shift", true}, Press{"keyboard E", true},
                                           Press{"pad Y", true}, Press{"keyboard Q", false}, Press{"key space", false}));

TEST(DashKey, DoesNothingWhileTheGaugeIsHidden) {
    GameHarness game(1, false);
    game.engine->loadScene("mainlv");
    std::string err;
    // On the main menu the HUD and its gauge are hidden.
    ASSERT_TRUE(play(*game.engine, "store int hd 1\nuntil ui.active[0] == panelmain timeout 6\nset boost.fill 1\nkey dash\nframes 2\n", err)) << err;
    EXPECT_FALSE(Slideraxspeed::IntheuseingItem);
}

} // namespace
