// The scene is not drawn where the UI's opaque shapes will hide it. The menu
// drawn so must look like the same moment with every UI colour a hair short of
// opaque, which hides nothing: a scene left out anywhere the UI does not paint
// over would show the clear colour there. At a wide and a tall window, and
// with the scene drawn at a smaller scale and stretched; SPRINTLINE_SHOTS=DIR
// keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/UISystem.h"
#include "runner/Playermuving.h"

namespace {

struct Size {
    int w, h;
    float scale;  // of the scene's pixels
    const char* name;
};

class UiCover : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        engine = app::makeGame({});
    }
    void TearDown() override { putAwayShots(shots, HasFailure()); }
    // Time stands still, so that both pictures show one moment.
    Shot still(const std::string& name) {
        const float scale = engine->time().timeScale(), speed = Playermuving::speedmuving;
        engine->time().setTimeScale(0);
        Playermuving::speedmuving = 0;
        Shot s = drawShot(*engine, GetParam().w, GetParam().h, std::string("cover-") + GetParam().name + "-" + name + ".png");
        Playermuving::speedmuving = speed;
        engine->time().setTimeScale(scale);
        shots.push_back(s.path);
        return s;
    }
    std::size_t covered() {
        ui::DrawList list;
        ui::buildDrawList(engine->scene(), list);
        return list.covered.size();
    }
    std::unique_ptr<host::Engine> engine;
    std::vector<std::string> shots;
};

TEST_P(UiCover, TheMenuLooksTheSameAsWithNothingCovered) {
    for (double t = 0; t < 5.2; t += 1.0 / 60) engine->frame(1.0 / 60);
    ASSERT_FALSE(host::DisplaySettings::all().empty());
    for (host::DisplaySettings* d : host::DisplaySettings::all()) d->renderScale = GetParam().scale;
    const Shot drawn = still("menu");
    ASSERT_GT(covered(), 0u) << "the menu has no opaque rectangle to test with";

    for (const auto& o : engine->scene().objects())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<ui::Graphic*>(c.get())) g->color.w = std::min(g->color.w, 0.999f);
    ASSERT_EQ(covered(), 0u);
    const Shot open = still("menu-open");

    ASSERT_FALSE(drawn.rgb.empty());
    ASSERT_EQ(drawn.rgb.size(), open.rgb.size());
    // A thousandth of the scene shows through, a level at most; the scene
    // itself may differ by a stray pixel between two windows. A scene left out
    // beside a shape leaves a line of the clear colour along its edge.
    std::size_t off = 0;
    for (std::size_t i = 0; i < drawn.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(drawn.rgb[i + c]) - int(open.rgb[i + c])));
        off += worst > 12;
    }
    EXPECT_LT(off, drawn.rgb.size() / 3 / 10000) << "pixels that differ by more than 12 levels";
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiCover, testing::Values(Size{1280, 720, 1, "wide"}, Size{720, 1280, 1, "tall"},
                                                        Size{1280, 720, 0.7f, "scaled"}),
                         [](const testing::TestParamInfo<Size>& i) { return std::string(i.param.name); });

} // namespace
