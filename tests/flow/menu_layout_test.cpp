// The main menu of a first start, with the tip strip and the controls card up,
// at the window shapes a player may have: no two of its pieces overlap or
// touch, and every one lies on the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "flow/UImanager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/UISystem.h"
#include "support/GameHarness.h"

namespace {

struct Shape {
    int w, h;
    const char* name;
};

// What the menu shows side by side: the counters, the best score, the title,
// the tip strip, the controls card and the buttons.
const char* const kPieces[] = {"menucoins", "menukeys",  "menuboards",       "btnMe",     "titlecard",
                               "housebanner", "showcontrols", "btnplay",     "onpenshop", "cliconthesetting",
                               "openbuyvan",  "ExitGame",     "backcameratobehigh"};

// Screen pixels left between two pieces at the least.
constexpr float kGap = 6;

class MenuLayout : public testing::TestWithParam<Shape> {};

TEST_P(MenuLayout, NoTwoPiecesOverlapOrTouch) {
    GameHarness game;
    const host::vec2 screen(GetParam().w, GetParam().h);
    game.engine->input().screenSize = screen;
    auto menuUp = [] {
        UImanager* flow = UImanager::uimanager.get();
        return flow && flow->panelmain && flow->panelmain->activeInHierarchy();
    };
    ASSERT_TRUE(game.until(menuUp, 7));
    game.frames(2);

    std::map<std::string, ui::Rect> seen;
    ui::forEachElement(game.scene(), [&](host::GameObject& o, const ui::Rect& r, const ui::Rect&) {
        for (const char* p : kPieces)
            if (o.name == p) seen[p] = r;
    });
    for (const char* p : kPieces) ASSERT_TRUE(seen.count(p)) << p << " is shown";

    for (const auto& [name, r] : seen) {
        EXPECT_GE(r.min.x, 0) << name;
        EXPECT_GE(r.min.y, 0) << name;
        EXPECT_LE(r.max().x, screen.x) << name;
        EXPECT_LE(r.max().y, screen.y) << name;
    }
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b) {
            // Apart along one axis at least: the gap between them there.
            const host::vec2 lo = glm::max(a->second.min, b->second.min), hi = glm::min(a->second.max(), b->second.max());
            const float apart = std::max(lo.x - hi.x, lo.y - hi.y);
            EXPECT_GE(apart, kGap) << a->first << " and " << b->first;
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         testing::Values(Shape{1280, 720, "wide"}, Shape{720, 1280, "tall"}, Shape{960, 720, "four_three"},
                                         Shape{1680, 720, "ultrawide"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
