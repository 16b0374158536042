// The sprintline program itself, run as a player or a script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "app/Options.h"
#include "platform/Json.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"
#include "support/PngSize.h"
#include "support/Program.h"

namespace {

// The exit status and both output streams of one finished run. The code stays -1 when the shell
// itself did not exit normally, so no expected exit code can match it by accident.
struct Result {
    int code = -1;
    std::string out, err;
    // Reads standard output as one JSON document per line. A line that does not parse fails the
    // test but still adds an entry, so the size of the result is the number of lines printed; no
    // output gives an empty vector. The text is parsed anew on each call.
    std::vector<host::Json> lines() const {
        std::vector<host::Json> v;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            host::Json j;
            EXPECT_TRUE(host::Json::parse(line, j)) << line;
            v.push_back(j);
        }
        return v;
    }
};

// Runs the program with `args` (shell words), `input` on standard input and
// `environment` (shell assignments) for it.
Result run(const TempDir& dir, const std::string& args, const std::string& input = "", const std::string& environment = "") {
    // The command below changes into the test's folder first, so relative names in the arguments,
    // such as ten.txt or p.sqlite, land there. The assignments stand right before the program and
    // hold for that one command only.
    const std::string bin = sprintlineProgram();
    // Written even when the input is empty: the program then meets the end of its input at once
    // and cannot wait on a terminal.
    writeFile(dir / "stdin", input);
    // A private data home, so no test ever touches the player's own profile.
    const std::string cmd = "cd '" + dir.path.string() + "' && " + environment + " XDG_DATA_HOME='" + (dir / "data") + "' '" + bin +
                            "' " + args + " <stdin >stdout 2>stderr";
    // This blocks until the program has ended, so both output files are complete when they are
    // read below. The value is a wait status, not an exit code, hence the WIFEXITED check before
    // WEXITSTATUS.
    const int status = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir / "stdout");
    r.err = readFile(dir / "stderr");
    return r;
}

} // namespace

// A script given as a file and one given on standard input must act alike: one line of output,
// taken at frame 10.
TEST(CommandLine, TenFramesThenASnapshotPrintsFrameTenFromTheRealScene) {
    TempDir dir;
    writeFile(dir / "ten.txt", "frames 10\nsnapshot\n");
    // Both rounds put the same text on standard input, but the first names the file instead.
    for (const char* script : {"ten.txt", "-"}) {
        const Result r = run(dir, std::string("--headless --profile :memory: --script ") + script, "frames 10\nsnapshot\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto v = r.lines();
        ASSERT_EQ(v.size(), 1u) << r.out;
        EXPECT_EQ(v[0]["label"].asString(), "");
        EXPECT_DOUBLE_EQ(v[0]["time.frame"].asNumber(), 10) << script;
    }
}

// Compares the snapshot's store values with the profile on disk in both directions, after the
// program has closed it.
TEST(CommandLine, TheProfileTheGameCreatesHoldsWhatTheSnapshotShows) {
    TempDir dir;
    // Neither sub nor sub/dir exists yet, so the program has to create the folders as well as the
    // file.
    const Result r = run(dir, "--script - --profile sub/dir/profile.sqlite", "frames 2\nsnapshot\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const host::Json s = r.lines().at(0);
    // The profile is new, so these are the values the game itself puts there at its start.
    EXPECT_DOUBLE_EQ(s["store.coin"].asNumber(), 1000);
    EXPECT_EQ(s["store.nowcharacter"].asString(), "nvgirl");

    std::string error, message;
    auto store = host::SqliteStore::open(dir / "sub/dir/profile.sqlite", error, message);
    ASSERT_TRUE(store) << error;
    int keys = 0;
    for (const auto& [name, value] : s.asObject()) {
        if (name.rfind("store.", 0) != 0) continue;
        ++keys;
        // "store." is six characters long, so "store.coin" becomes the profile's key "coin".
        const std::string key = name.substr(6);
        if (value.isString()) EXPECT_EQ(store->getString(key), value.asString()) << key;
        else EXPECT_EQ(store->getInt(key), value.asNumber()) << key;
    }
    // The loop only proves that what the snapshot shows is in the file. Equal counts add the other
    // direction: a key in the file that the snapshot leaves out fails here.
    EXPECT_EQ(static_cast<std::size_t>(keys), store->keys().size());
}

TEST(CommandLine, WithoutAProfileOptionTheProfileLivesInTheXdgDataHome) {
    // run() points XDG_DATA_HOME at the data folder inside this one. A fresh profile has 1000
    // coins, so reading back 7 shows that this very file took the script's write.
    TempDir dir;
    const Result r = run(dir, "--script -", "store int coin 7\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string error, message;
    auto store = host::SqliteStore::open(dir / "data/sprintline/profile.sqlite", error, message);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->getInt("coin"), 7);
}

TEST(CommandLine, TeleportPutsTheRunnerThereAtRest) {
    TempDir dir;
    const Result r = run(dir, "--script - --profile :memory:",
                         "frames 30\nteleport 2.5 3 40\nobject Player\nsnapshot\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto v = r.lines();
    // The object command prints the first line and the snapshot the second; frames and teleport
    // print nothing.
    ASSERT_EQ(v.size(), 2u) << r.out;
    const auto& pos = v[0]["pos"].asArray();
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_NEAR(pos[0].asNumber(), 2.5, 1e-5);
    EXPECT_NEAR(pos[1].asNumber(), 3, 1e-5);
    EXPECT_NEAR(pos[2].asNumber(), 40, 1e-5);
    // Compared as text, so each part of the velocity must be exactly zero, without the tolerance
    // the position gets.
    EXPECT_EQ(v[1]["runner.vel"].dump(), "[0, 0, 0]");
}

TEST(CommandLine, TheSameSeedAndScriptGiveTheSameOutput) {
    // Each run has its own profile in memory, so nothing the first one stores can reach the
    // second. The seed and the script are all they share.
    TempDir dir;
    const char* script = "frames 200\nsnapshot a\nwait 3\nsnapshot b\n";
    const Result a = run(dir, "--script - --seed 7 --profile :memory:", script);
    const Result b = run(dir, "--script - --seed 7 --profile :memory:", script);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// Each row gives the options as shell words and a piece of the message they must cause. The
// numeric rows sit just outside a range or far from it: 1e-300 is above zero yet below the
// smallest step of 0.0001, and 0.5 is over the largest, 0.333.
TEST(CommandLine, BadOptionsAreNamedAndExitWithTwo) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--script", "--script needs a file name or -"},
        {"--dt 0", "--dt wants seconds from 0.0001 to 0.333"},
        {"--dt fast", "--dt wants seconds from 0.0001"},
        {"--dt 0.5", "to 0.333, not '0.5'"},
        {"--dt 1e-300", "--dt wants seconds from 0.0001 to 0.333"},
        {"--seed -3", "--seed wants a whole number"},
        {"--window 1280", "--window wants a size like 1280x720"},
        {"--window 0x720", "--window wants a size like 1280x720"},
        {"--window 16384x16384", "each side from 1 to 8192"},
        {"--headless=yes", "--headless takes no value"},
        {"--after -1", "--after wants seconds of 0 or more"},
        {"--screenshot shot.png --headless", "--screenshot needs the window"},
        {"extra", "unknown option 'extra'"},
        {"--audio alsa", "--audio wants openal or null, not 'alsa'"},
        {"--audio", "--audio needs openal or null"},
        {"--mute=1", "--mute takes no value"},
        {"--version=2", "--version takes no value"},
        {"--write-icon", "--write-icon needs a folder"},
        {"--write-icon=", "--write-icon needs a folder"},
        {"--connectivity-address file:///etc/passwd", "--connectivity-address wants an http:// or https:// address"},
        {"--connectivity-address javascript:alert", "--connectivity-address wants an http:// or https:// address"},
        {"--connectivity-address", "--connectivity-address needs an http:// or https:// address"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const Result r = run(dir, c.args);
        EXPECT_EQ(r.code, app::kExitUsage) << c.args;
        // The message may stand anywhere in the error output, so rows can quote just the telling
        // part, as "to 0.333, not '0.5'" does.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

// Mixes the two spellings, "--window 800x600" and "--dt=0.05", in one command line.
TEST(CommandLine, OptionsTakeTheirValuesEitherWay) {
    TempDir dir;
    const Result r = run(dir, "--script=- --dt=0.05 --window 800x600 --seed=3 --profile=:memory:",
                         "frames 4\nsnapshot\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Four frames of 0.05 s make 0.2 s, so this holds only if the step was really taken from the
    // option.
    EXPECT_NEAR(r.lines().at(0)["time.t"].asNumber(), 0.2, 1e-6);
}

TEST(CommandLine, ABadScriptLineIsReportedBeforeAnythingRuns) {
    TempDir dir;
    const Result r = run(dir, "--script - --profile p.sqlite", "frames 1\nsnapshot\nfly away\n");
    EXPECT_EQ(r.code, app::kExitUsage);
    // A script from standard input has no file name and goes by "script" in messages; 3 is the
    // line number.
    EXPECT_EQ(r.err, "script:3: unknown command 'fly'\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "p.sqlite")) << "the profile is not even opened";
}

// Values that would overflow what they land in are refused by line, in the real game.
TEST(CommandLine, HostileValuesAreRefusedWithTheirLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"set chaser.die 1e300", "script:2: probe chaser.die does not take 1e+300 (it takes 0, 1 or 2)"},
        {"set chaser.die 1.5", "script:2: probe chaser.die does not take 1.5"},
        {"set chaser.distance 1e300", "script:2: probe chaser.distance does not take 1e+300 (it takes 0 to 1000)"},
        {"set run.speed 1e999", "script:2: '1e999' is not a finite number"},
        {"teleport 0 0.8 1e30", "script:2: teleport wants coordinates from -1000000 to 1000000, not 1e30"},
        {"teleport 0 nan 3", "script:2: 'nan' is not a number"},
        {"wait 1e18", "script:2: wait wants seconds from 0 to 86400, not 1e18"},
        {"until time.frame < 0 timeout 2e17", "script:2: timeout wants seconds from 0 to 86400"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const Result r = run(dir, "--script - --profile :memory:", std::string("frames 2\n") + c.line + "\nsnapshot\n");
        EXPECT_EQ(r.code, app::kExitUsage) << c.line;
        // rfind from position 0 asks whether the error output starts with the message. A row may
        // thus stop early, as the one for 1.5 does, but nothing may come before it.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.line << ": " << r.err;
        // The snapshot follows the bad line, so any output would mean the script went on past the
        // refusal.
        EXPECT_EQ(r.out, "") << c.line;
    }
}

// Far along the track the score holds at its top, and the runner's position stays a number.
TEST(CommandLine, TheFarthestTeleportKeepsTheRunSound) {
    TempDir dir;
    // Six seconds bring up the main menu, Enter starts a run, and two seconds later the run is
    // under way. The target 999999 lies just inside teleport's limit of 1000000.
    const Result r = run(dir, "--script - --profile :memory:",
                         "wait 6\nkey enter\nwait 2\nteleport 0 0.8 999999\nwait 1\nsnapshot\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const host::Json s = r.lines().at(0);
    ASSERT_TRUE(s["runner.pos"].isArray()) << s["runner.pos"].dump();
    // JSON has no number for infinity or NaN, so a z that is still a number is a finite one.
    EXPECT_TRUE(s["runner.pos"].asArray().at(2).isNumber());
    EXPECT_GT(s["run.score"].asNumber(), 0);
}

TEST(CommandLine, AScriptThatCannotBeReadIsExitOneWithItsReason) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    // A missing file, a folder, and a file without end: reading /dev/zero would never finish, so
    // the size limit has to stop it. These give the exit code for not being able to start, unlike
    // a script that was read and found wrong.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"nowhere.txt", "cannot read the script nowhere.txt: No such file or directory"},
        {"folder", "cannot read the script folder: it is a folder"},
        {"/dev/zero", "cannot read the script /dev/zero: it is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        const Result r = run(dir, std::string("--profile :memory: --script ") + c.script);
        EXPECT_EQ(r.code, app::kExitCannotStart) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.script;
    }
}

// A selected character the game has no model for: the default one runs, and the log says so.
TEST(CommandLine, AnUnknownSelectedCharacterFallsBackToTheDefaultOne) {
    TempDir dir;
    {
        std::string error, message;
        // The store lives only inside this block, so this process has let go of the file before
        // the program opens it.
        auto store = host::SqliteStore::open(dir / "p.sqlite", error, message);
        ASSERT_TRUE(store) << error;
        store->setString("nowcharacter", "nvrobot");
    }
    const Result r = run(dir, "--script - --profile p.sqlite", "wait 6\nsnapshot\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const host::Json s = r.lines().at(0);
    EXPECT_EQ(s["runner.model"].asString(), "nvgirl");
    EXPECT_EQ(s["store.nowcharacter"].asString(), "nvrobot") << "the stored choice is left alone";
    // The log is searched in its JSON form, where the quotes around the name carry a backslash;
    // the extra ones here are C++ escapes for the same text.
    EXPECT_NE(s["log"].dump().find("no character \\\"nvrobot\\\""), std::string::npos) << s["log"].dump();
}

// Unlike an unknown command, this until is well formed and fails only while running: no frame
// number is below 0, so its 0.1 s run out. The snapshot before it has been printed by then and
// stays; the one after it never runs.
TEST(CommandLine, AFailingLineStopsTheRunAfterWhatItHasPrinted) {
    TempDir dir;
    const Result r = run(dir, "--script - --profile :memory:",
                         "snapshot first\nuntil time.frame < 0 timeout 0.1\nsnapshot never\n");
    EXPECT_EQ(r.code, app::kExitUsage);
    EXPECT_EQ(r.err.rfind("script:2: timed out", 0), 0u) << r.err;
    ASSERT_EQ(r.lines().size(), 1u);
    EXPECT_EQ(r.lines()[0]["label"].asString(), "first");
}

TEST(CommandLine, AProfileFolderThatCannotBeWrittenIsAClearErrorNotACrash) {
    TempDir dir;
    // A plain file where a folder is needed stops every user, while missing write permission would
    // not stop root.
    writeFile(dir / "plainfile", "not a folder");
    const Result r = run(dir, "--script - --profile plainfile/sprintline/profile.sqlite", "frames 1\n");
    EXPECT_EQ(r.code, app::kExitCannotStart);
    EXPECT_NE(r.err.find("cannot create the profile folder"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// Help is a success: exit code 0 and its text on standard output, where the missing script reports
// on the error output.
TEST(CommandLine, AMissingScriptFileIsAnErrorAndHelpListsTheOptions) {
    TempDir dir;
    const Result missing = run(dir, "--script nowhere.txt");
    EXPECT_EQ(missing.code, app::kExitCannotStart);
    EXPECT_NE(missing.err.find("cannot read the script nowhere.txt"), std::string::npos) << missing.err;

    const Result help = run(dir, "--help");
    EXPECT_EQ(help.code, 0);
    // Only the presence of each name is checked, so the wording of the help can change freely. A
    // new option has to be added here to be covered.
    for (const char* option : {"--headless", "--script", "--dt", "--seed", "--profile", "--window", "--fullscreen", "--screenshot",
                               "--after", "--stats", "--audio", "--mute", "--write-icon", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Both end before the game starts: no profile is made, no window opened.
TEST(CommandLine, VersionAndWriteIconDoTheirJobAndEnd) {
    TempDir dir;
    const Result version = run(dir, "--version");
    EXPECT_EQ(version.code, 0) << version.err;
    EXPECT_EQ(version.out, std::string("sprintline ") + app::version() + "\n");

    const Result icons = run(dir, "--write-icon out/icons");
    // Success is silent on both streams, so the two are joined and compared with nothing.
    EXPECT_EQ(icons.code, 0) << icons.err;
    EXPECT_EQ(icons.out + icons.err, "");
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // For size 16 this is out/icons/16x16/apps/sprintline.png, the folder layout of an icon
        // theme.
        const std::string file = dir / ("out/icons/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/sprintline.png");
        int w = 0, h = 0;
        EXPECT_TRUE(pngSize(readFile(file), w, h)) << file;
        EXPECT_EQ(w, size) << file;
        EXPECT_EQ(h, size) << file;
    }
    // A profile made without --profile would live under this folder, since run() sets the data
    // home to it. Its absence shows that neither command got as far as opening one.
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "no profile for either";

    writeFile(dir / "plainfile", "not a folder");
    const Result blocked = run(dir, "--write-icon plainfile/icons");
    EXPECT_EQ(blocked.code, app::kExitCannotStart);
    EXPECT_NE(blocked.err.find("cannot create"), std::string::npos) << blocked.err;
}

// The address is kept in the profile and ends the program; "" removes it again.
TEST(CommandLine, TheConnectivityAddressIsKeptInTheProfileAndRemovedWithNothing) {
    TempDir dir;
    const Result set = run(dir, "--profile p.sqlite --connectivity-address https://example.org/probe");
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "connectivity address set to https://example.org/probe\n");
    // A second process reads the address back, so it must have reached the file and not just the
    // memory of the first.
    const Result after = run(dir, "--profile p.sqlite --script -", "frames 1\nsnapshot\n");
    ASSERT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(after.lines().at(0)["store.connectivityaddress"].asString(), "https://example.org/probe");

    const Result cleared = run(dir, "--profile p.sqlite --connectivity-address=");
    ASSERT_EQ(cleared.code, 0) << cleared.err;
    const Result fresh = run(dir, "--profile p.sqlite --script -", "frames 1\nsnapshot\n");
    // The key has to be gone altogether: a stored empty string would not be null.
    EXPECT_TRUE(fresh.lines().at(0)["store.connectivityaddress"].isNull());
}

TEST(CommandLine, TheAudioOutputIsChosenAndAMissingDeviceIsOneLineNotAFailure) {
    TempDir dir;
    // OpenAL Soft's own device that plays nothing counts as no device.
    writeFile(dir / "nodevice.conf", "[general]\ndrivers=null\n");
    // Without a choice, and with null, a scripted run is silent and logs nothing. Asking for
    // openal with no usable device ends in the same backend but adds one line. The relative
    // ALSOFT_CONF name works because run() starts the program inside the test's folder.
    const struct {
        const char* args;
        const char* env;
        const char* backend;
        bool logged;
    } cases[] = {
        {"", "", "null", false},
        {"--audio null", "", "null", false},
        {"--audio openal", "ALSOFT_CONF=nodevice.conf", "null", true},
    };
    for (const auto& c : cases) {
        const Result r = run(dir, std::string("--script - --profile :memory: ") + c.args, "frames 2\nsnapshot\n", c.env);
        ASSERT_EQ(r.code, 0) << c.args << ": " << r.err;
        const host::Json snap = r.lines().at(0);
        EXPECT_EQ(snap["sound.backend"].asString(), c.backend) << c.args;
        const std::string line = "sound: no audio device could be opened; the game plays without sound";
        // The whole error output is compared, so a repeated line or any other message fails too,
        // and the quiet rows must print nothing at all.
        EXPECT_EQ(r.err, c.logged ? line + "\n" : "") << c.args;
    }
}
