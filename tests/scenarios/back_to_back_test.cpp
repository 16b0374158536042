// Every script in this folder, played in one process right after a run that
// left the game somewhere else (mid-tutorial, dead, flying, on a board), on a
// fresh engine, gives exactly what it gives when played alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "scene/MainScene.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int rc;
    std::string out, err;
};

Played play(const app::Script& script) {
    app::GameConfig config;  // seed 1, profile in memory, as the scenario tests run
    config.loadMainScene = false;
    auto engine = app::makeGame(config);
    engine->input().screenSize = {1280, 720};
    engine->loadScene(scene::kMainScene);
    std::ostringstream out, err;
    const int rc = app::runScript(*engine, script, app::RunnerSettings{}, out, err);
    return {rc, out.str(), err.str()};
}

app::Script parse(const std::string& text) {
    app::Script s;
    app::ScriptError bad;
    EXPECT_TRUE(app::parseScript(text, s, bad)) << text;
    return s;
}

// Runs that stop where the game is far from its load state: a script of this
// folder up to and including its first line that starts with `upTo`.
struct Before {
    const char* name;
    const char* script;
    const char* upTo;
};
const Before kBefore[] = {
    {"mid-tutorial", "tutorial_run", "until tutorial.flags.Leftbol == false"},
    {"dead", "head_on_death", "until runner.anim.die == true"},
    {"flying", "long_flight", "until runner.pos[1] >= 14.8"},
    {"on a board", "hoverboard_crash", "set flags.van true"},
};

std::string prefix(const Before& b) {
    std::ifstream in(fs::path(__FILE__).parent_path() / (std::string(b.script) + ".txt"));
    std::string text;
    for (std::string line; std::getline(in, line);) {
        text += line + "\n";
        if (line.rfind(b.upTo, 0) == 0) return text + "frames 10\n";
    }
    ADD_FAILURE() << b.script << ".txt has no line starting \"" << b.upTo << "\" to stop " << b.name;
    return "";
}

std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(__FILE__).parent_path()))
        if (e.path().extension() == ".txt") names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BackToBack : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(BackToBack, AScriptAfterAnotherRunPlaysAsItDoesAlone) {
    app::Script script;
    std::ostringstream readErr;
    ASSERT_EQ(app::readScript(GetParam(), script, readErr), 0) << readErr.str();
    const Played alone = play(script);
    ASSERT_EQ(alone.rc, 0) << alone.err;
    for (const Before& b : kBefore) {
        const Played before = play(parse(prefix(b)));
        ASSERT_EQ(before.rc, 0) << b.name << ": " << before.err;
        const Played after = play(script);
        EXPECT_EQ(after.rc, alone.rc) << "after " << b.name << ": " << after.err;
        EXPECT_EQ(after.err, alone.err) << "after " << b.name;
        EXPECT_EQ(after.out, alone.out) << "after " << b.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, BackToBack, testing::ValuesIn(scripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return fs::path(info.param).stem().string();
                         });
