// Every screen of the run flow in the real window, wide and tall: the panels
// the screen should show are there, the picture is not blank, and every label
// on screen fits its box and the screen. SPRINTLINE_SHOTS=DIR keeps the PNGs.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "app/Game.h"
#include "ads/HouseVideo.h"
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "platform/Engine.h"
#include "platform/Store.h"
#include "platform/backends/Font.h"
#include "platform/backends/WindowApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "runner/Playermuving.h"
#include "settings/SettingsPages.h"
#include "runstate/Manageritem.h"

namespace {

namespace fs = std::filesystem;

const backends::Font& font() {
    static backends::Font f;
    return f;
}

struct Size {
    int w, h;
    const char* name;
};

class FlowScreens : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        app::GameConfig c;
        engine = app::makeGame(c);
        engine->input().screenSize = host::vec2(GetParam().w, GetParam().h);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    bool until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->frame(1.0 / 60);
        }
        return done();
    }
    std::vector<std::string> active() {
        std::vector<std::string> out;
        const host::Json names = engine->probes().get("ui.active");
        for (const host::Json& n : names.asArray()) out.push_back(n.asString());
        return out;
    }
    bool shows(const std::string& panel) {
        const auto a = active();
        return std::find(a.begin(), a.end(), panel) != a.end();
    }
    UImanager& flow() { return *UImanager::uimanager; }

    /// Renders the screen as it stands and checks it; `panels` are the ones it must show.
    void look(const std::string& screen, const std::vector<std::string>& panels) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(active(), panels);
        checkLabels();
        backends::WindowOptions o;
        o.width = GetParam().w;
        o.height = GetParam().h;
        o.after = engine->time().unscaledTime() + 0.05;
        const char* keep = std::getenv("SPRINTLINE_SHOTS");
        const std::string name = std::string(GetParam().name) + "-" + screen + ".png";
        o.screenshot = keep ? (fs::path(keep) / name).string()
                            : (fs::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
        // The window's own focus changes would pause a run: pausing waits for
        // speed, so the run stands still while it is shown.
        const float speed = Playermuving::speedmuving;
        Playermuving::speedmuving = 0;
        const int rc = backends::runWindow(*engine, o);
        frames(1);
        Playermuving::speedmuving = speed;
        ASSERT_EQ(rc, 0);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        std::set<int> colours;
        for (int i = 0; i < w * h; ++i) colours.insert(px[i * 3] << 16 | px[i * 3 + 1] << 8 | px[i * 3 + 2]);
        stbi_image_free(px);
        if (!keep) fs::remove(o.screenshot);
        EXPECT_EQ(w, GetParam().w);
        EXPECT_EQ(h, GetParam().h);
        EXPECT_GT(colours.size(), 16u) << "a flat picture";
    }

    // Each label drawn now lies on the screen and its widest line fits its box;
    // one parked wholly off the screen (a notice waiting above it) is not drawn.
    void checkLabels() {
        const host::vec2 screen = engine->input().screenSize;
        ui::forEachElement(engine->scene(), [&](host::GameObject& o, const ui::Rect& r, const ui::Rect& clip) {
            ui::Text* t = o.getComponent<ui::Text>();
            const ui::Rect seen = r.intersect(clip).intersect(ui::Rect{host::vec2(0), screen});
            if (!t || t->text.empty() || seen.size.x <= 0 || seen.size.y <= 0) return;
            const float scale = r.size.y > 0 ? r.size.y / o.getComponent<ui::RectTransform>()->size().y : 1;
            const float px = t->fontSize * scale;
            EXPECT_GE(r.min.x, -0.5f) << o.name;
            EXPECT_GE(r.min.y, -0.5f) << o.name;
            EXPECT_LE(r.max().x, screen.x + 0.5f) << o.name;
            EXPECT_LE(r.max().y, screen.y + 0.5f) << o.name;
            EXPECT_LE(ui::lineWidth(font().metrics(), t->text, px), r.size.x + 0.5f) << o.name << " \"" << t->text << "\"";
            EXPECT_LE(px, r.size.y + 0.5f) << o.name;
        });
    }

    std::unique_ptr<host::Engine> engine;
};

TEST_P(FlowScreens, EveryScreenShowsItsPanelsAndItsTextFits) {
    // The title's letters rise from below the screen: looked at once they have
    // risen and before they slide away.
    frames(90);
    look("loading", {"paneloading"});
    ASSERT_TRUE(until([&] { return shows("panelmain"); }, 6));
    look("menu", {"panelmain"});
    flow().openbuyvan();
    frames(1);
    look("board", {"panelmain", "showbuyvaninthemain"});
    flow().closebuyvan();
    flow().cliconthesetting();
    frames(1);
    look("settings", {"panelmain", "showsetting"});
    auto found = flow().showsetting->getComponentsInChildren<SettingsPages>();
    ASSERT_FALSE(found.empty());
    SettingsPages* pages = found.front();
    pages->showDisplay();
    frames(1);
    look("settingsdisplay", {"panelmain", "showsetting"});
    pages->showControls();
    frames(1);
    look("settingscontrols", {"panelmain", "showsetting"});
    flow().closeonthesetting();
    flow().onpenshop();
    flow().ClicItemSuperMagnet();
    frames(20);
    look("shop", {"panel_main_shop", "panelmain", "shoppanel"});
    flow().ClicBuyMysteryBox();
    frames(1);
    look("shopbox", {"panel_main_shop", "panelbox", "panelmain", "shoppanel"});
    flow().tabtoclosebox();
    flow().onpenshopEarm();
    frames(1);
    look("shopearn", {"panel_Earm_Coin", "panelmain", "shoppanel"});
    flow().CloseShop();

    // The character and board shop, through the menu's button and back.
    auto press = [&](const char* name) {
        host::GameObject* o = engine->scene().findAny(name);
        ASSERT_TRUE(o) << name;
        o->getComponent<ui::Button>()->onClick();
        frames(1);
    };
    press("backcameratobehigh");
    frames(40);
    look("looks", {"MEnubuy"});
    press("BTNbuyvan");
    frames(40);
    look("looksboards", {"MEnubuy"});
    press("gotothemain");
    frames(10);
    ASSERT_EQ(active(), std::vector<std::string>{"panelmain"});

    flow().play();
    // The run's first moments: the pursuer close behind the runner.
    ASSERT_TRUE(until([] { return Playermuving::isplay && Playermuving::speedmuving > 10; }, 3));
    look("runstart", {"panelcoin"});
    // Two power-ups running: their bars show under the score.
    flow().startTask(flow().delayslideritemhut(0));
    flow().startTask(flow().delayslideritemx2(0));
    frames(30);
    look("hud", {"panelcoin"});
    inthepanelpause::pauses->pause();
    frames(1);
    look("pause", {"panelcoin", "panelpause"});
    inthepanelpause::pauses->OnenMenuSetting();
    frames(1);
    look("pausesettings", {"panelcoin", "panelmain", "panelpause", "showsetting"});
    flow().closeonthesetting();
    inthepanelpause::pauses->Resume();
    frames(20);
    look("countdown", {"panelcoin", "showtextwhait"});
    ASSERT_TRUE(until([&] { return !shows("showtextwhait"); }, 4));

    // With no input the runner meets the first train, with a mystery box picked up.
    Manageritem::box = true;
    ASSERT_TRUE(until([&] { return shows("panelseleckey"); }, 20));
    frames(30);
    look("offer", {"panelcoin", "panelseleckey"});
    ASSERT_TRUE(until([&] { return shows("panelbox"); }, 6));
    // The offer is over: the box has the screen to itself.
    look("box", {"panelbox", "panelcoin"});
    // Enter opens the box; once the
    // close lock is over, down to CONTINUE and Enter closes it.
    const auto key = [&](host::Key k) {
        engine->input().keyDown(k);
        frames(1);
        engine->input().keyUp(k);
    };
    key(host::Key::Enter);
    ASSERT_FALSE(flow().alowopen) << "the box opened";
    frames(130);
    key(host::Key::Down);
    key(host::Key::Enter);
    ASSERT_TRUE(until([&] { return shows("newcoinmaxmung"); }, 2));
    frames(60);
    look("newbest", {"newcoinmaxmung"});
    flow().tabtabcontinued();
    frames(150);
    look("gameover", {"panelcoin", "panellost"});

    // With a head start owned, play again shows its button on the HUD at once.
    host::store().setInt("fly", 1);
    flow().playAgain();
    ASSERT_TRUE(until([&] { return engine->probes().get("hud.headstart").asString() == "ready"; }, 1));
    frames(30);
    look("headstart", {"panelcoin"});
}

// The house video over the revive offer, before and after it may be skipped.
TEST_P(FlowScreens, TheHouseVideoCardShowsOverTheOffer) {
    ASSERT_TRUE(until([&] { return shows("panelmain"); }, 6));
    flow().play();
    ASSERT_TRUE(until([&] { return shows("panelseleckey"); }, 25));
    HouseVideo& video = *engine->scene().findComponent<HouseVideo>();
    frames(1);
    video.watch();
    ASSERT_TRUE(video.playing());
    frames(1);
    look("video", {"panelcoin", "panelseleckey"});
    const double began = engine->time().unscaledTime();
    ASSERT_TRUE(until([&] { return engine->time().unscaledTime() - began > HouseVideo::kSkippableAfter + 0.1; }, 6));
    look("videoskip", {"panelcoin", "panelseleckey"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlowScreens, ::testing::Values(Size{1280, 720, "wide"}, Size{720, 1280, "tall"},
                                                           Size{960, 720, "four_three"}, Size{1680, 720, "ultrawide"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
