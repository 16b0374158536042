// The main menu of a first start, with the tip strip and the controls card up,
// and the mystery box panel, at the window shapes a player may have: no two of
// their pieces overlap or touch, and every one lies on the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flow/UImanager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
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

using Rects = std::map<std::string, ui::Rect>;

// Where the shown elements named in `pieces` are; "parent/name" picks one of
// several of a name.
Rects shown(host::Scene& scene, std::initializer_list<const char*> pieces) {
    Rects seen;
    ui::forEachElement(scene, [&](host::GameObject& o, const ui::Rect& r, const ui::Rect&) {
        const host::Transform* up = o.transform().parent();
        const std::string path = (up ? up->gameObject().name + "/" : std::string()) + o.name;
        for (const char* p : pieces)
            if (o.name == p || path == p) seen[p] = r;
    });
    for (const char* p : pieces) EXPECT_TRUE(seen.count(p)) << p << " is shown";
    return seen;
}

void expectInside(const Rects& seen, const ui::Rect& room, const char* what) {
    for (const auto& [name, r] : seen) {
        EXPECT_GE(r.min.x, room.min.x) << name << " in " << what;
        EXPECT_GE(r.min.y, room.min.y) << name << " in " << what;
        EXPECT_LE(r.max().x, room.max().x) << name << " in " << what;
        EXPECT_LE(r.max().y, room.max().y) << name << " in " << what;
    }
}

void expectApart(const Rects& seen) {
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b) {
            // Apart along one axis at least: the gap between them there.
            const host::vec2 lo = glm::max(a->second.min, b->second.min), hi = glm::min(a->second.max(), b->second.max());
            const float apart = std::max(lo.x - hi.x, lo.y - hi.y);
            EXPECT_GE(apart, kGap) << a->first << " and " << b->first;
        }
}

class MenuLayout : public testing::TestWithParam<Shape> {};

// The game at the window shape of the case, on its main menu.
void toTheMenu(GameHarness& game, const Shape& shape) {
    game.engine->input().screenSize = host::vec2(shape.w, shape.h);
    ASSERT_TRUE(game.until([] { return UImanager::uimanager && UImanager::uimanager->panelmain &&
                                       UImanager::uimanager->panelmain->activeInHierarchy(); }, 7));
}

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

    expectInside(seen, ui::Rect{host::vec2(0), screen}, "the screen");
    expectApart(seen);
}

// The box panel, closed with the focus frame round the box, and open with the
// reward shown: the title, the frame, the reward, its caption and the close
// button keep apart, inside the card; the sparkles come from the box.
TEST_P(MenuLayout, TheBoxPanelsPiecesKeepApartClosedAndOpen) {
    GameHarness game;
    toTheMenu(game, GetParam());
    if (HasFatalFailure()) return;
    UImanager& flow = *UImanager::uimanager;
    flow.buyitemboxintheshop = true;
    flow.openbox();
    game.frames(2);
    const ui::Rect card = shown(game.scene(), {"boxcard"}).at("boxcard");
    // The sparkles spray from the middle of the box.
    const Rects box = shown(game.scene(), {"tabtothebox", "imgshow"});
    EXPECT_NEAR(box.at("imgshow").center().y, box.at("tabtothebox").center().y, 1.0f);
    EXPECT_TRUE(box.at("tabtothebox").contains(box.at("imgshow").center()));
    {
        SCOPED_TRACE("closed");
        const Rects seen = shown(game.scene(), {"boxcard/title", "focusring", "tabtoclosebox"});
        expectInside(seen, card, "the card");
        expectApart(seen);
    }
    flow.tabtothebox();
    game.frames(2);
    {
        SCOPED_TRACE("open");
        const Rects seen = shown(game.scene(), {"boxcard/title", "focusring", "yourrandumitembox", "showtexbox", "tabtoclosebox"});
        expectInside(seen, card, "the card");
        expectApart(seen);
    }
}

// The notice that the keys do not suffice keeps off the revive offer's card.
TEST_P(MenuLayout, TheNoKeysNoticeKeepsOffTheOfferCard) {
    GameHarness game;
    toTheMenu(game, GetParam());
    if (HasFatalFailure()) return;
    UImanager& flow = *UImanager::uimanager;
    flow.panelseleckey->setActive(true);
    flow.notinapkey->setActive(true);
    game.frames(1);
    const Rects seen = shown(game.scene(), {"offercard", "notinapkey"});
    expectInside(seen, ui::Rect{host::vec2(0), game.engine->input().screenSize}, "the screen");
    expectApart(seen);
}

// The HUD of a run with a head start to take and four timer bars running, in
// the normal and the larger type: no two of its pieces overlap or touch, and
// every one lies on the screen.
TEST_P(MenuLayout, TheHudsPiecesKeepApartInEitherTypeSize) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger HUD text" : "normal HUD text");
        GameHarness game;
        game.engine->store().setInt("largehud", large);
        game.engine->store().setInt("fly", 1);
        game.engine->store().setInt("hd", 1);
        toTheMenu(game, GetParam());
        if (HasFatalFailure()) return;
        UImanager& flow = *UImanager::uimanager;
        flow.play();
        ASSERT_TRUE(game.until([&] { return game.engine->probes().get("hud.headstart").asString() == "ready"; }, 6));
        flow.startTask(flow.delayslideritem(0, "van"));
        flow.startTask(flow.delayslideritemhut(0));
        flow.startTask(flow.delayslideritemx2(0));
        flow.startTask(flow.delayslideritemgiay(0));
        game.frames(20);
        const Rects seen = shown(game.scene(), {"scorecard", "coinchip", "BtnPause", "btnitemfly", "showslidermaxspeed",
                                                "panelslidervan", "panelsliderhut", "panelsliderx2", "panelslidergiay"});
        expectInside(seen, ui::Rect{host::vec2(0), game.engine->input().screenSize}, "the screen");
        expectApart(seen);
    }
}

// A panel opened over the menu is drawn over all of it: nothing but its own
// pieces and the focus frame comes after it, so no button of the menu or strip
// shows through or takes a tap meant for the panel.
TEST_P(MenuLayout, APanelOpenedOverTheMenuIsDrawnOverAllOfIt) {
    GameHarness game;
    toTheMenu(game, GetParam());
    if (HasFatalFailure()) return;
    UImanager& flow = *UImanager::uimanager;
    const struct {
        const char* panel;
        void (UImanager::*open)();
        void (UImanager::*close)();
    } cases[] = {{"showbuyvaninthemain", &UImanager::openbuyvan, &UImanager::closebuyvan},
                 {"showsetting", &UImanager::cliconthesetting, &UImanager::closeonthesetting}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        (flow.*c.open)();
        game.frames(2);
        const host::GameObject* panel = nullptr;
        std::vector<std::string> over;
        ui::forEachElement(game.scene(), [&](host::GameObject& o, const ui::Rect&, const ui::Rect&) {
            if (o.name == c.panel) panel = &o;
            else if (panel && o.name != "focusring" && !o.transform().isChildOf(panel->transform())) over.push_back(o.name);
        });
        EXPECT_TRUE(panel) << "shown";
        EXPECT_EQ(over, std::vector<std::string>{}) << "drawn over the panel";
        (flow.*c.close)();
        game.frames(2);
    }
}

// On a tall window the controls card has room to stand taller, a line a row,
// in the type the tip strip above it uses; on a wide one it keeps to two
// columns of smaller type between the strip and the buttons.
TEST(ControlsCard, ATallWindowGivesItsLinesTheTipStripsType) {
    for (const Shape shape : {Shape{720, 1280, "tall"}, Shape{1280, 720, "wide"}}) {
        SCOPED_TRACE(shape.name);
        GameHarness game;
        toTheMenu(game, shape);
        if (HasFatalFailure()) return;
        game.frames(2);
        std::map<std::string, float> type;
        ui::forEachElement(game.scene(), [&](host::GameObject& o, const ui::Rect&, const ui::Rect&) {
            if (ui::Text* t = o.getComponent<ui::Text>()) type[o.name] = t->fontSize;
        });
        ASSERT_TRUE(type.count("controlsline5") && type.count("housebannertip"));
        if (shape.h > shape.w) EXPECT_GE(type["controlsline5"], type["housebannertip"]);
        else EXPECT_LT(type["controlsline5"], type["housebannertip"]);
    }
}

// Buttons side by side read as one set: the menu's, the looks shop's page tabs
// and the shop cards' buy buttons each share one caption size, however long
// each word or narrow each button is.
TEST(MenuCaptions, ButtonsSideBySideShareOneCaptionSize) {
    GameHarness game;
    const auto size = [&](const char* button) {
        host::GameObject* o = game.scene().findAny(button);
        host::GameObject* caption = o ? o->findChild("caption") : nullptr;
        EXPECT_TRUE(caption) << button;
        return caption ? caption->getComponent<ui::Text>()->fontSize : 0.0f;
    };
    const std::vector<std::vector<const char*>> rows = {{"backcameratobehigh", "cliconthesetting", "onpenshop", "openbuyvan", "ExitGame"},
                                                        {"BTNbuyCharacter", "BTNbuyvan"},
                                                        {"BuyitemJetpack", "BuyitemSuperSneakers", "BuyitemSuperMagnet", "BuyitemX2",
                                                         "ClicBuyHoverboardInShop", "ClicBuyMysteryBox", "ClicBuyHesdstart"}};
    for (const auto& row : rows)
        for (const char* b : row) EXPECT_EQ(size(b), size(row.front())) << b << " beside " << row.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         testing::Values(Shape{1280, 720, "wide"}, Shape{720, 1280, "tall"}, Shape{960, 720, "four_three"},
                                         Shape{1680, 720, "ultrawide"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
