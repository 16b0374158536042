// The game program itself in a window: what a developer gets from
// `sprintline --screenshot shot.png --after 1 --stats`.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "TestDisplay.h"
#include "platform/Json.h"
#include "support/Program.h"

namespace {

struct Result {
    int rc = -1;
    std::string out;
};

Result run(const std::string& args, const std::string& env = "") {
    Result r;
    const std::string cmd = env + " '" + sprintlineProgram() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(GameWindow, ScreenshotOfTheGameAtTheAskedSizeWithStats) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    const std::string shot = (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-game_window.png")).string();
    std::filesystem::remove(shot);
    const Result r = run("--profile :memory: --window 640x360 --screenshot '" + shot + "' --after 1 --stats");
    ASSERT_EQ(r.rc, 0) << r.out;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << r.out;
    std::set<int> colours;
    for (int i = 0; i < w * h; ++i) colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
    stbi_image_free(px);
    std::filesystem::remove(shot);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_GT(colours.size(), 16u) << "the picture is (nearly) one flat colour";

    // The last line of output is the statistics.
    std::istringstream lines(r.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '{') last = line;
    host::Json stats;
    ASSERT_TRUE(host::Json::parse(last, stats)) << r.out;
    EXPECT_GT(stats["frames"].asNumber(), 1);
    EXPECT_GT(stats["draw_calls_p50"].asNumber(), 0);
    EXPECT_FALSE(stats["renderer"].asString().empty());
}

TEST(GameWindow, WithoutADisplayItNamesWhatIsMissingAndFails) {
    const Result r = run("--profile :memory: --after 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}
