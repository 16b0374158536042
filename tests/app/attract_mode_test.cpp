// Attract mode: the menu left alone for 30 s plays a demo run under its
// banner; any key brings the menu back, and the profile file is untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/AttractMode.h"
#include "app/Game.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "runstate/managerdata.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool shown(const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); }

struct Session {
    explicit Session(const fs::path& profile) {
        app::GameConfig c;
        c.profilePath = profile.string();
        engine = app::makeGame(c);
        engine->addDriver(attract);
    }
    ~Session() { engine->removeDriver(attract); }
    template <class F> bool until(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->frame(1.0 / 60);
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    bool onMenu() const {
        UImanager* ui = UImanager::uimanager.get();
        return ui && shown(ui->panelmain) && !shown(ui->paneloading);
    }
    bool bannerShown() const {
        host::GameObject* b = engine->scene().findAny("attractbanner");
        return b && b->activeInHierarchy();
    }
    app::AttractMode attract;
    std::unique_ptr<host::Engine> engine;
};

class AttractModeTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sprintline-attract-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        profile = dir / "profile.sqlite";
        // A first session makes the profile and closes it cleanly.
        Session first(profile);
        ASSERT_TRUE(first.until([&] { return first.onMenu(); }, 8));
        first.engine->store().setInt("coin", 1234);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, profile;
};

TEST_F(AttractModeTest, ADemoRunPlaysAfterThirtyIdleSecondsAndLeavesTheProfileFileAsItWas) {
    const std::string before = bytesOf(profile);
    ASSERT_FALSE(before.empty());
    {
        Session s(profile);
        ASSERT_TRUE(s.until([&] { return s.onMenu(); }, 8));
        s.until([&] { return s.attract.demoRunning(); }, 29);
        EXPECT_FALSE(s.attract.demoRunning()) << "the demo began before 30 idle seconds";
        ASSERT_TRUE(s.until([&] { return s.attract.demoRunning(); }, 2));
        EXPECT_TRUE(s.bannerShown());
        // The autopilot presses play and runs; coins picked up and the runs'
        // results go to the copy only.
        ASSERT_TRUE(s.until([&] { return static_cast<bool>(Playermuving::isplay); }, 5));
        s.until([&] { return false; }, 40);
        EXPECT_GT(s.attract.pilot().currentRun().distance + (s.attract.pilot().finishedRuns().empty() ? 0 : 1), 100);
        EXPECT_TRUE(s.bannerShown());
        // What the game writes in a demo (a key picked up, a run's result)
        // goes to the copy.
        const int keys = s.engine->store().getInt("key");
        ASSERT_TRUE(managerdata::manager);
        managerdata::manager->savekey(1);
        EXPECT_EQ(s.engine->store().getInt("key"), keys + 1);

        // Any key: back to the menu, through the loading screen.
        s.engine->input().keyDown(host::Key::Space);
        s.frames(1);
        s.engine->input().keyUp(host::Key::Space);
        EXPECT_FALSE(s.attract.demoRunning());
        ASSERT_TRUE(s.until([&] { return s.onMenu(); }, 8))
            << "loading " << shown(UImanager::uimanager->paneloading) << " main " << shown(UImanager::uimanager->panelmain)
            << " lost " << shown(UImanager::uimanager->panellost) << " play " << static_cast<bool>(Playermuving::isplay);
        EXPECT_FALSE(s.bannerShown());
        EXPECT_FALSE(static_cast<bool>(Playermuving::isplay));
        EXPECT_EQ(s.engine->store().getInt("coin"), 1234) << "the player's own profile is back";
    }
    EXPECT_EQ(bytesOf(profile), before) << "the demo changed the profile file";
    EXPECT_FALSE(fs::exists(fs::path(profile.string() + "-wal")) && fs::file_size(profile.string() + "-wal") > 0);
}

TEST_F(AttractModeTest, InputOnTheMenuStartsTheIdleTimeAgain) {
    Session s(profile);
    ASSERT_TRUE(s.until([&] { return s.onMenu(); }, 8));
    s.until([&] { return false; }, 20);
    // A tap on empty sky is input too, though it presses nothing.
    s.engine->input().pointerDown({640, 500});
    s.frames(1);
    s.engine->input().pointerUp({640, 500});
    EXPECT_LT(s.attract.idleSeconds(), 1);
    s.until([&] { return s.attract.demoRunning(); }, 25);
    EXPECT_FALSE(s.attract.demoRunning());
    EXPECT_TRUE(s.until([&] { return s.attract.demoRunning(); }, 10));
}

} // namespace
