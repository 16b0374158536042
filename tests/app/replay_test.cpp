// Recordings and replays, through the program: a replay ends in the recorded
// state, leaves the profile alone, and refuses what it cannot play the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "platform/Engine.h"
#include "scene/MainScene.h"
#include "store/TempDir.h"
#include "support/Program.h"

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// Standard input is /dev/null, so the program cannot wait for a terminal. Relative names in the
// arguments land in the test's folder, and the private data home keeps the player's profile out of
// it.
Result run(const TempDir& dir, const std::string& args) {
    const std::string cmd = "cd '" + dir.path.string() + "' && XDG_DATA_HOME='" + (dir / "data") + "' '" +
                            sprintlineProgram() + "' " + args + " </dev/null >stdout 2>stderr";
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir / "stdout");
    r.err = readFile(dir / "stderr");
    return r;
}

// A run played by hand: play, lane changes, a jump, a roll, a pause and its
// resume, the pointer's swipes.
// (A script's own writes to the profile and its `set`s are not input: the
// profile is made beforehand.)
constexpr const char* kPlayed =
    "until ui.active[0] == panelmain timeout 6\n"
    "key enter\n"
    "until run.isplay == true timeout 2\n"
    "wait 1.5\n"
    "swipe left\n"
    "wait 0.7\n"
    "key right\n"
    "wait 0.4\n"
    "key up\n"
    "wait 0.9\n"
    "swipe down\n"
    "wait 1\n"
    "tapui pause\n"
    "wait 0.5\n"
    "key escape\n"
    "wait 5\n";

TEST(Replay, AReplayEndsInTheRecordedStateAndLeavesTheProfileAlone) {
    struct Case {
        const char* what;
        std::string args;
    };
    TempDir dir;
    writeFile(dir / "played.txt", kPlayed);
    writeFile(dir / "past-tutorial.txt", "store int hd 1\n");
    // This first run creates the profile both cases use. The second case starts from whatever the
    // first recording left in it.
    ASSERT_EQ(run(dir, "--script past-tutorial.txt --profile p.sqlite").code, 0);
    const Case cases[] = {
        {"a script's input", "--script played.txt --seed 7"},
        {"the autopilot's presses", "--headless --autopilot --after 15 --seed 3"},
    };
    for (const Case& c : cases) {
        const Result rec = run(dir, c.args + " --profile p.sqlite --record run.rec");
        ASSERT_EQ(rec.code, 0) << c.what << ": " << rec.err;
        // Read after the recording, which may itself change the profile, and before the replay.
        // Any difference found later is then the replay's doing.
        const std::string profile = readFile(dir / "p.sqlite");
        // Neither the seed nor the script nor the profile is named again: the recording has to
        // supply all the replay needs.
        const Result rep = run(dir, "--headless --replay run.rec");
        EXPECT_EQ(rep.code, 0) << c.what << ": " << rep.err;
        EXPECT_NE(rep.out.find("the same final state"), std::string::npos) << c.what << ": " << rep.out;
        EXPECT_EQ(readFile(dir / "p.sqlite"), profile) << c.what << ": the replay wrote to the profile";
        // Played twice, the same.
        EXPECT_EQ(run(dir, "--headless --replay run.rec").code, 0) << c.what;
    }
}

TEST(Replay, WhatCannotBePlayedTheSameWayIsRefusedWithItsReason) {
    TempDir dir;
    writeFile(dir / "played.txt", std::string("store int hd 1\n") + kPlayed);
    ASSERT_EQ(run(dir, "--script played.txt --profile :memory: --record run.rec").code, 0);
    const std::string good = readFile(dir / "run.rec");
    const std::string version = std::string("version ") + app::version() + "\n";
    ASSERT_NE(good.find(version), std::string::npos);

    struct Case {
        const char* what;
        std::string bytes;
        int code;
        std::string says;
    };
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(version), version.size(), "version 0.0.1\n");
    // The same version from other sources, and from before recordings named their build.
    const auto buildAt = good.find("\nbuild ") + 1, buildEnd = good.find('\n', buildAt) + 1;
    ASSERT_NE(buildAt, 0u);
    std::string otherBuild = good;
    otherBuild.replace(buildAt, buildEnd - buildAt, "build 0123456789abcdef-bullet1\n");
    std::string noBuild = good;
    noBuild.erase(buildAt, buildEnd - buildAt);
    std::string cut = good.substr(0, good.find("end "));
    // The press of play is gone: the run never starts.
    std::string noPlay = good;
    {
        const auto keys = noPlay.find(" 64 64 ");
        ASSERT_NE(keys, std::string::npos);
        noPlay.replace(keys, 7, " 0 0 ");
    }
    const Case cases[] = {
        {"another version", otherVersion, app::kExitCannotStart, "recorded by sprintline 0.0.1; this is sprintline"},
        {"another build", otherBuild, app::kExitCannotStart,
         std::string("recorded by build 0123456789abcdef-bullet1 of sprintline ") + app::version() + "; this is build"},
        {"no build named", noBuild, app::kExitCannotStart, "recorded by an earlier build of sprintline"},
        {"not a recording", "frames 10\nsnapshot\n", app::kExitCannotStart, "is not a recording"},
        {"cut short", cut, app::kExitCannotStart, "cut short"},
        {"input changed", noPlay, app::kExitReplayDiffers, "another state than the recording"},
    };
    for (const Case& c : cases) {
        writeFile(dir / "bad.rec", c.bytes);
        const Result r = run(dir, "--headless --replay bad.rec");
        EXPECT_EQ(r.code, c.code) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    }
    const Result both = run(dir, "--replay run.rec --script played.txt");
    EXPECT_EQ(both.code, app::kExitUsage);
    EXPECT_NE(both.err.find("--replay plays its recording's own input"), std::string::npos) << both.err;
}

// A window replay: the window's own focus changes come before each frame, as
// the window reports them, and must not reach the game: the recording played
// on. Each replay runs in the process that recorded, after that game ended
// and its memory went back, so nothing may hang on static state or addresses.
TEST(Replay, AWindowReplayPlaysOnWhateverTheWindowsFocusDoes) {
    constexpr double kDt = 0.05;
    constexpr int kFrames = 400;  // the autopilot presses play after 5 s, so 15 s of a run
    TempDir dir;
    const std::string path = dir / "run.rec";
    auto startGame = [](std::uint64_t seed) {
        app::GameConfig config;
        config.seed = seed;
        config.profilePath = ":memory:";
        config.loadMainScene = false;
        return app::makeGame(config);
    };
    {
        auto engine = startGame(3);
        engine->store().setInt("hd", 1);
        app::ReplayStart start;
        start.version = app::version();
        start.seed = 3;
        start.dt = kDt;
        start.autopilot = true;
        app::Recorder recorder;
        std::string why;
        ASSERT_TRUE(recorder.open(path, start, engine->store(), why)) << why;
        engine->setRecorder(&recorder);
        engine->loadScene(scene::kMainScene);
        app::Autopilot pilot;
        engine->addDriver(pilot);
        for (int f = 0; f < kFrames; ++f) engine->frame(kDt);
        engine->removeDriver(pilot);
        ASSERT_TRUE(pilot.inRun()) << "the recording ends in a run";
        engine->setRecorder(nullptr);
        ASSERT_TRUE(recorder.finish(*engine, why)) << why;
    }
    struct Case {
        const char* what;
        int lostAt, backAt;  // frames; -1 for never
    };
    const Case cases[] = {
        {"the window keeps its focus", -1, -1},
        {"the window loses its focus in the run", 200, -1},
        {"the window loses its focus and gets it back", 200, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Replayer replay;
        std::string why;
        ASSERT_TRUE(replay.load(path, why)) << why;
        auto engine = startGame(replay.start().seed);
        app::fillProfile(engine->store(), replay.start());
        engine->addDriver(replay);
        engine->loadScene(scene::kMainScene);
        for (int f = 0; !replay.done(); ++f) {
            if (f == c.lostAt) engine->setBackground(true);
            if (f == c.backAt) engine->setBackground(false);
            engine->frame(kDt);
        }
        engine->removeDriver(replay);
        EXPECT_EQ(app::replayState(*engine), replay.finalState());
    }
}

} // namespace
