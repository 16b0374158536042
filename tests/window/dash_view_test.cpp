// The dash in a window, wide and tall: mid-dash the meter's gauge shows on
// screen, its arc burning orange, clear of every other element, and the
// ball is drawn round the runner. SPRINTLINE_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "boost/Slideraxspeed.h"
#include "platform/Engine.h"
#include "platform/backends/WindowApp.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace {

Shot draw(host::Engine& engine, int w, int h, const std::string& name) {
    return drawShot(engine, w, h, "dash-" + name);
}

bool play(host::Engine& engine, const std::string& text) {
    app::Script script;
    app::ScriptError error;
    if (!app::parseScript(text, script, error)) return false;
    std::ostringstream out, err;
    return app::runScript(engine, script, {}, out, err) == 0;
}

struct Size {
    int w, h;
    const char* name;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

class DashView : public testing::TestWithParam<Size> {};

TEST_P(DashView, TheGaugeBurnsClearOfTheRestMidDash) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    const Size size = GetParam();
    auto engine = app::makeGame({});
    engine->input().screenSize = host::vec2(static_cast<float>(size.w), static_cast<float>(size.h));
    ASSERT_TRUE(play(*engine,
                     "store int hd 1\n"
                     "until ui.active[0] == panelmain timeout 6\n"
                     "key enter\n"
                     "until run.isplay == true timeout 2\n"
                     "until camera.isfolowwenstartnew == true timeout 2\n"
                     "set boost.fill 1\n"
                     "key dash\n"
                     "until camera.fov == 100 timeout 2\n"
                     "wait 1\n"));
    ASSERT_TRUE(Slideraxspeed::IntheuseingItem);
    Shot s = draw(*engine, size.w, size.h, std::string(size.name) + ".png");
    ASSERT_GT(s.width, 0);
    const auto gauge = ui::findActiveElement(engine->scene(), "_imgshowmaxspeed");
    ASSERT_TRUE(gauge);
    // The arc's burn: strongly red-orange pixels inside the gauge's box.
    const float sx = static_cast<float>(s.width) / size.w, sy = static_cast<float>(s.height) / size.h;
    int burning = 0;
    for (int y = static_cast<int>(gauge->min.y * sy); y < static_cast<int>(gauge->max().y * sy); ++y)
        for (int x = static_cast<int>(gauge->min.x * sx); x < static_cast<int>(gauge->max().x * sx); ++x) {
            const int row = s.height - 1 - y;  // the picture's rows run down
            if (row < 0 || row >= s.height || x < 0 || x >= s.width) continue;
            if (s.at(x, row, 0) > 200 && s.at(x, row, 1) < 150 && s.at(x, row, 2) < 90) ++burning;
        }
    EXPECT_GT(burning, 200) << s.path;
    // Nothing else of the interface lies over the gauge.
    ui::forEachElement(engine->scene(), [&](host::GameObject& o, const ui::Rect& r, const ui::Rect&) {
        // Only what draws counts; the meter's own flying icons may pass over it.
        if (!o.getComponent<ui::Graphic>() || o.name.starts_with("makeintance")) return;
        if (o.transform().isChildOf(engine->scene().find("showslidermaxspeed")->transform()) || o.name == "showslidermaxspeed") return;
        const ui::Rect overlap = r.intersect(*gauge);
        EXPECT_LT(overlap.size.x * overlap.size.y, 1.0f) << o.name << " covers the gauge";
    });
    putAwayShots({s.path}, HasFailure());
}

INSTANTIATE_TEST_SUITE_P(Shapes, DashView, testing::Values(Size{1280, 720, "wide"}, Size{720, 1280, "tall"}));

} // namespace
