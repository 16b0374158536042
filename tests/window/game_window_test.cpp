// The game program itself in a window: what a developer gets from
// `sprintline --screenshot shot.png --after 1 --stats`.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "TestDisplay.h"
#include "platform/Json.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"
#include "support/Program.h"

namespace {

// rc stays -1 unless the program ran and exited by itself, so a failed popen or a death by signal
// never equals the 0 or 1 that the tests expect.
struct Result {
    int rc = -1;
    std::string out;
};

// The command is run by the shell that popen starts, so args and env are pasted in as they are and
// may hold several words; callers put their own single quotes around paths. env stands before the
// program and can be an assignment such as LIBGL_ALWAYS_INDIRECT=1 or a whole `env -u ...` prefix.
// stderr is merged into stdout, so error messages can be searched in out as well.
Result run(const std::string& args, const std::string& env = "") {
    Result r;
    const std::string cmd = env + " '" + sprintlineProgram() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // The pipe is drained to its end before pclose; closing it earlier could kill a program that
    // is still writing with SIGPIPE and change its exit status.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    // WEXITSTATUS means something only after a normal exit, hence the WIFEXITED check first.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(GameWindow, ScreenshotOfTheGameAtTheAskedSizeWithStats) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    const std::string shot = (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-game_window.png")).string();
    std::filesystem::remove(shot);
    const Result r = run("--profile :memory: --window 640x360 --screenshot '" + shot + "' --after 1 --stats");
    ASSERT_EQ(r.rc, 0) << r.out;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << r.out;
    std::set<int> colours;
    // stbi_load was asked for 3 channels, so pixels are 3 bytes apart whatever the file holds.
    // Each is packed into one int, for instance 255, 128, 0 into 0xFF8000, and the set then counts
    // distinct colours.
    for (int i = 0; i < w * h; ++i) colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
    stbi_image_free(px);
    std::filesystem::remove(shot);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_GT(colours.size(), 16u) << "the picture is (nearly) one flat colour";

    // The last line of output is the statistics.
    std::istringstream lines(r.out);
    std::string line, last;
    // Log lines can be mixed into the output, so only lines starting with '{' count, and the
    // latest of them wins.
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{') last = line;
    host::Json stats;
    ASSERT_TRUE(host::Json::parse(last, stats)) << r.out;
    EXPECT_GT(stats["frames"].asNumber(), 1);
    EXPECT_GT(stats["draw_calls_p50"].asNumber(), 0);
    EXPECT_FALSE(stats["renderer"].asString().empty());
}

TEST(GameWindow, WithoutADisplayItNamesWhatIsMissingAndFails) {
    // `env -u` takes the variables away from the child alone. This test needs no display itself
    // and therefore has no skip.
    const Result r = run("--profile :memory: --after 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

// Size and fullscreen state are kept in the profile at the end of a window
// run and come back at the next start; the command line wins over them.
TEST(GameWindow, TheWindowComesBackAsItWasLeft) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    TempDir dir;
    const std::string profile = dir / "profile.sqlite", shot = dir / "shot.png";
    std::string out;
    // The old picture is deleted first, so the size can only come from this run. stbi_info reads
    // the dimensions without decoding the pixels; if it fails the result is "0x0". The checks are
    // EXPECT because ASSERT cannot be used in a lambda that returns a value. The output is left in
    // `out` for the caller's messages.
    auto shotSize = [&](const std::string& args) {
        std::filesystem::remove(shot);
        const Result r = run("--profile '" + profile + "' --mute --screenshot '" + shot + "' --after 0.2 " + args);
        out = r.out;
        int w = 0, h = 0, n = 0;
        EXPECT_EQ(r.rc, 0) << r.out;
        EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &n)) << r.out;
        return std::to_string(w) + "x" + std::to_string(h);
    };
    // Reads the profile between runs, when no game process is using it. A profile that cannot be
    // opened gives -1, which fails the equality checks below.
    auto stored = [&](const char* key) {
        std::string error, message;
        auto store = host::SqliteStore::open(profile, error, message);
        return store ? store->getInt(key) : -1;
    };
    // A failed ASSERT here leaves only this lambda, not the test. The store is released on return,
    // before the next run opens the same file.
    auto edit = [&](const std::function<void(host::Store&)>& change) {
        std::string error, message;
        auto store = host::SqliteStore::open(profile, error, message);
        ASSERT_TRUE(store) << error;
        change(*store);
    };

    // The order of the runs matters from here on: each starts with the profile that the previous
    // run or edit left.
    EXPECT_EQ(shotSize("--window 800x600"), "800x600");
    EXPECT_EQ(stored("windowwidth"), 800);
    EXPECT_EQ(stored("windowheight"), 600);
    EXPECT_EQ(stored("windowfullscreen"), 0);
    EXPECT_EQ(shotSize(""), "800x600") << "the size is remembered";
    EXPECT_EQ(shotSize("--window 640x480"), "640x480") << "--window wins";

    // The position comes back too, unless no display shows it any more.
    edit([](host::Store& s) { s.setInt("windowx", 100), s.setInt("windowy", 80); });
    shotSize("");
    EXPECT_EQ(stored("windowx"), 100);
    EXPECT_EQ(stored("windowy"), 80);
    // Only windowx is moved far out; the result is compared with a bound because the new place
    // depends on the display.
    edit([](host::Store& s) { s.setInt("windowx", 20000); });
    shotSize("");
    EXPECT_LT(stored("windowx"), 16384) << "placed on a display again";

    edit([](host::Store& s) { s.setString("windowwidth", "wide"); });
    // The height 480 is what the `--window 640x480` run left in the profile, so only the damaged
    // width falls back to its default, 1280.
    EXPECT_EQ(shotSize(""), "1280x480");
    EXPECT_NE(out.find("windowwidth holds 'wide'"), std::string::npos) << out;
    EXPECT_EQ(stored("windowwidth"), 1280) << "the damaged value is replaced";

    // Fullscreen fills the display and keeps the windowed size for later.
    edit([](host::Store& s) { s.setInt("windowwidth", 640), s.setInt("windowheight", 360), s.setInt("windowfullscreen", 1); });
    const std::string full = shotSize("");
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(full.c_str(), "%dx%d", &w, &h), 2);
    EXPECT_GT(w, 640) << full;
    EXPECT_GT(h, 360) << full;
    EXPECT_EQ(stored("windowfullscreen"), 1);
    // The picture was larger than 640x360, yet these must still hold the windowed size and not the
    // size of the display.
    EXPECT_EQ(stored("windowwidth"), 640);
    EXPECT_EQ(stored("windowheight"), 360);
}

TEST(GameWindow, AScreenshotThatCannotBeWrittenIsExitOneWithTheReason) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    // /dev/full can be opened, but writing to it fails with ENOSPC, so this reaches the error of
    // the write and not that of the open.
    const Result r = run("--profile :memory: --window 320x180 --screenshot /dev/full --after 0.1");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_NE(r.out.find("cannot write the screenshot /dev/full: No space left on device"), std::string::npos) << r.out;
}

// Indirect rendering answers the GL context request with an X error. Xlib's
// own handler would end the program with its report; the game either gets a
// context on its next try or fails with its own message.
TEST(GameWindow, AnXErrorWhileMakingTheContextIsTheGamesToReport) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    const Result r = run("--profile :memory: --window 320x180 --after 0.1", "LIBGL_ALWAYS_INDIRECT=1");
    EXPECT_EQ(r.out.find("X Error of failed request"), std::string::npos) << r.out;
    if (r.rc != 0) {
        EXPECT_EQ(r.rc, 1) << r.out;
        EXPECT_NE(r.out.find("sprintline: cannot create an OpenGL ES 3.0 context"), std::string::npos) << r.out;
    }
}
