// The colour-blind-safe palette and the larger HUD text in the real window:
// the marks are drawn on the track's obstacles ahead, and the HUD's type is
// bigger on screen, both against the same moment drawn without them.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "TestDisplay.h"
#include "app/Game.h"
#include "cameras/Perencamera.h"
#include "flow/UImanager.h"
#include "platform/Engine.h"
#include "platform/backends/WindowApp.h"
#include "runner/Playermuving.h"
#include "settings/GameSettings.h"
#include "track/Makesupway.h"

namespace {

using host::vec3;
using Setting = GameSettings::Setting;

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    int at(int x, int y, int c) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]; }
    /// Pixels of the box near the marks' black (x, y from the top-left, in fractions of the picture).
    int ink(float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                n += at(x, y, 0) < 24 && at(x, y, 1) < 24 && at(x, y, 2) < 24;
        return n;
    }
    bool white(int x, int y) const { return at(x, y, 0) > 235 && at(x, y, 1) > 235 && at(x, y, 2) > 235; }
    /// Pixels of the box (x, y from the top-left, in fractions of the picture) that differ from `o`'s.
    int differing(const Shot& o, float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(at(x, y, c) - o.at(x, y, c)) > 40) {
                        ++n;
                        break;
                    }
        return n;
    }
    /// Rows from the first to the last holding white pixels within the box.
    int whiteRows(float x0, float y0, float x1, float y1) const {
        int first = -1, last = -1;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x)
                if (white(x, y)) {
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    }
};

struct SettingsView : ::testing::Test {
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        app::GameConfig c;
        c.loadMainScene = false;
        engine = app::makeGame(c);
        engine->store().setInt("hd", 1);  // not the tutorial run
        engine->store().setInt("controlsshown", 1);
        engine->loadScene("mainlv");
        engine->input().screenSize = host::vec2(1280, 720);
    }
    bool until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->frame(1.0 / 60);
        }
        return done();
    }
    /// A run held still with a standing train and the three barriers ahead in the lanes.
    void standBeforeObstacles() {
        until([] { return false; }, 6);  // the loading screen, then the menu
        UImanager::uimanager->play();
        ASSERT_TRUE(until([] { return Perencamera::managerscen && Perencamera::managerscen->isfolowwenstartnew; }, 5));
        until([] { return false; }, 1);
        Makesupway& m = *Makesupway::makemap.get();
        for (int n = 1; n <= 15; ++n)
            for (auto& o : *m.patternList(n)) o->setActive(false);
        Playermuving::speedmuving = 0;
        const float z = Playermuving::player->position().z;
        host::Scene& s = engine->scene();
        s.instantiate(m.makeemtyshipdie1, vec3(-2.5f, 1.6f, z + 22), host::quat(1, 0, 0, 0));
        s.instantiate(m.makeembars_smore, vec3(0, 0.5f, z + 12), host::quat(1, 0, 0, 0));
        s.instantiate(m.makeembars_biger, vec3(2.5f, 2.0f, z + 14), host::quat(1, 0, 0, 0));
        until([] { return false; }, 0.2);
    }
    Shot draw(const std::string& name) {
        backends::WindowOptions o;
        o.width = 1280;
        o.height = 720;
        o.after = engine->time().unscaledTime();
        const char* keep = std::getenv("SPRINTLINE_SHOTS");
        o.screenshot = keep ? (std::filesystem::path(keep) / ("settings-" + name + ".png")).string()
                            : (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name + ".png")).string();
        Shot s;
        EXPECT_EQ(backends::runWindow(*engine, o), 0);
        engine->frame(1.0 / 60);
        int n = 0;
        if (unsigned char* p = stbi_load(o.screenshot.c_str(), &s.width, &s.height, &n, 3)) {
            s.rgb.assign(p, p + static_cast<std::size_t>(s.width) * s.height * 3);
            stbi_image_free(p);
        }
        if (!keep) std::filesystem::remove(o.screenshot);
        return s;
    }
    GameSettings& settings() { return *GameSettings::settings; }
    std::unique_ptr<host::Engine> engine;
};

TEST_F(SettingsView, TheColourSafePaletteMarksTheObstaclesInBlackAndWhite) {
    standBeforeObstacles();
    const Shot plain = draw("palette-off");
    settings().set(Setting::ColourSafe, 1);
    const Shot marked = draw("palette-on");
    ASSERT_FALSE(plain.rgb.empty());
    ASSERT_FALSE(marked.rgb.empty());
    // The obstacles ahead, between the HUD's corners, carry the black and white tiles.
    EXPECT_GT(marked.differing(plain, 0.3f, 0.15f, 0.7f, 0.5f), 1500) << "pixels the marks changed";
    const int without = plain.ink(0.3f, 0.15f, 0.7f, 0.5f), with = marked.ink(0.3f, 0.15f, 0.7f, 0.5f);
    EXPECT_GT(with, without + 1000) << "black pixels ahead: " << without << " without the marks, " << with << " with them";
    settings().set(Setting::ColourSafe, 0);
    const Shot again = draw("palette-off-again");
    EXPECT_LT(again.ink(0.3f, 0.15f, 0.7f, 0.5f), without + 200) << "switched off, the marks are gone";
}

TEST_F(SettingsView, LargerHudTextIsBiggerOnScreen) {
    standBeforeObstacles();
    const Shot normal = draw("hud-normal");
    settings().set(Setting::LargeHud, 1);
    const Shot large = draw("hud-large");
    ASSERT_FALSE(normal.rgb.empty());
    ASSERT_FALSE(large.rgb.empty());
    // The score's white digits in the top-left corner stand taller.
    const int a = normal.whiteRows(0.02f, 0, 0.3f, 0.13f), b = large.whiteRows(0.02f, 0, 0.3f, 0.16f);
    EXPECT_GT(a, 20);
    EXPECT_GT(b, a * 1.25) << "rows of the score's digits: " << a << " normal, " << b << " large";
}

} // namespace
