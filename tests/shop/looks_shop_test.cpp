// The character and board shop on the real scene: the card states of a fresh
// profile, buying and selecting, the 0.2 rule and the spacers, the carousel's
// snap after a drag or a fling, the keys, and a tap on the preview model.
#include <gtest/gtest.h>

#include <cctype>

#include "boost/goodCPU.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "runner/RunnerFixture.h"
#include "shop/Canvatbuyshop.h"
#include "track/Spinners.h"

namespace {

class LooksShop : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (HasFatalFailure()) return;
        pressButton("backcameratobehigh");
        frames(30);
        ASSERT_TRUE(Canvatbuyshop::instance);
    }
    Canvatbuyshop& shop() { return *Canvatbuyshop::instance; }
    std::string cost() { return shop().cost ? shop().cost->text : "<none>"; }
    std::string chosen() { return shop().bettent ? shop().bettent->name : ""; }
    /// The buy button's coin, which belongs beside a price only.
    bool coinShown() { return object("costcoin").activeInHierarchy(); }
    /// How bright a page tab is drawn.
    float lit(const char* tab) {
        const host::vec4 c = object(tab).getComponent<ui::Button>()->color;
        return c.x + c.y + c.z;
    }
    host::GameObject& object(const char* name) {
        host::GameObject* o = game->scene().findAny(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    void pressButton(const char* name) {
        object(name).getComponent<ui::Button>()->onClick();
        frames(1);
    }
    /// Right or Left on the buy button until the named card rests at the marker.
    void turnTo(const std::string& name) {
        for (int i = 0; i < 6 && chosen() != name; ++i) {
            press(host::Key::Right);
            frames(40);
        }
        for (int i = 0; i < 6 && chosen() != name; ++i) {
            press(host::Key::Left);
            frames(40);
        }
        ASSERT_EQ(chosen(), name);
    }
    static host::vec2 centre(const host::GameObject& o) { return o.getComponent<ui::RectTransform>()->screenRect().center(); }
    float offsetFromMarker(const host::GameObject& card) {
        return glm::distance(centre(card), centre(*shop().Objectcheck)) / shop().Objectcheck->getComponent<ui::RectTransform>()->canvas()->scaleFactor();
    }
    ui::ScrollView& view() { return *shop().panebuyall->getComponent<ui::ScrollView>(); }
    /// A finger dragged across the list: press, `steps` moves, held still
    /// `hold` frames (a drag, not a fling), release.
    void drag(float fromX, float toX, int steps, int hold) {
        const float y = view().gameObject().getComponent<ui::RectTransform>()->screenRect().center().y;
        in().pointerDown({fromX, y});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            in().pointerMove({fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), y});
            frames(1);
        }
        frames(hold);
        in().pointerUp({toX, y});
        frames(1);
    }
};

// A fresh profile: "SELECTED" on "nvgirl" and "vanchinh", the price with its
// coin on every other card, "SELECT" nowhere; the page's tab is lit; Right
// and Left on the buy button walk the cards.
TEST_F(LooksShop, AFreshProfileShowsEachCardsState) {
    const struct {
        bool boards;
        const char* name;
        const char* state;
    } cases[] = {{false, "nvchinh", "95000"}, {false, "nvgirl", "SELECTED"}, {false, "nvgau", "66000"},
                 {true, "vanchinh", "SELECTED"}, {true, "vantron", "47000"},  {true, "vancamap", "99000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pressButton(c.boards ? "BTNbuyvan" : "BTNbuyCharacter");
        EXPECT_EQ(game->engine->probes().get("shop.page").asString(), c.boards ? "board" : "character");
        EXPECT_GT(lit(c.boards ? "BTNbuyvan" : "BTNbuyCharacter"), lit(c.boards ? "BTNbuyCharacter" : "BTNbuyvan")) << "the page's tab is lit";
        turnTo(c.name);
        EXPECT_EQ(cost(), c.state);
        EXPECT_EQ(coinShown(), std::isdigit(static_cast<unsigned char>(c.state[0])) != 0);
        // Only the chosen card's model shows, and only the chosen card is enlarged.
        for (const auto& m : c.boards ? shop().item : shop().itemcharacter) EXPECT_EQ(m->activeSelf(), m->name == c.name) << m->name;
        for (const auto& card : c.boards ? shop().img : shop().imgcharacter)
            EXPECT_EQ(card->transform().localScale().x, card->name == c.name ? 1.5f : 1.0f) << card->name;
        // Enlarged, it and the marker round it stay within the list's height.
        const ui::Rect list = view().gameObject().getComponent<ui::RectTransform>()->screenRect();
        for (const host::GameObject* o : {shop().Objectcheck.get(), shop().bettent.get()}) {
            const ui::Rect r = o->getComponent<ui::RectTransform>()->screenRect();
            EXPECT_GE(r.min.y, list.min.y) << o->name;
            EXPECT_LE(r.max().y, list.max().y) << o->name;
        }
    }
}

// 70000 coins buy "nvgau" (66000): 4000 left, owned and selected, the runner
// wears it at once, and "nvgirl" now reads "SELECT"; on "SELECTED" the button
// does nothing, and selecting "nvgirl" again costs nothing.
TEST_F(LooksShop, BuyingSelectsAtOnceAndTheOthersReadSelect) {
    host::store().setInt("coin", 70000);
    turnTo("nvgau");
    pressButton("ClicBuyvan");
    EXPECT_EQ(profile().Getcoin(), 4000);
    EXPECT_EQ(profile().GetCharacternvGau(), 1);
    EXPECT_EQ(profile().Getnowcharacter(), "nvgau");
    EXPECT_EQ(cost(), "SELECTED");
    EXPECT_FALSE(coinShown()) << "a look worn costs nothing";
    EXPECT_EQ(text(shop().cointxt), "4000");
    EXPECT_EQ(runner().playermodol->name, "nvgau") << "the runner shows it at once";
    pressButton("ClicBuyvan");
    EXPECT_EQ(profile().Getcoin(), 4000);
    turnTo("nvgirl");
    EXPECT_EQ(cost(), "SELECT");
    EXPECT_FALSE(coinShown());
    pressButton("ClicBuyvan");
    EXPECT_EQ(profile().Getnowcharacter(), "nvgirl");
    EXPECT_EQ(profile().Getcoin(), 4000);
    EXPECT_EQ(runner().playermodol->name, "nvgirl");
    turnTo("nvgau");
    EXPECT_EQ(cost(), "SELECT");
}

// Too few coins buy nothing but the labels; a board's "SELECT" writes the
// board selection, never the character's, even right after a page switch.
TEST_F(LooksShop, AShortBalanceBuysNothingAndEachPageSelectsItsOwnKind) {
    host::store().setInt("coin", 1000);
    turnTo("nvchinh");
    pressButton("ClicBuyvan");
    EXPECT_EQ(profile().Getcoin(), 1000);
    EXPECT_EQ(profile().GetCharacternvchinh(), 0);
    EXPECT_EQ(profile().Getnowcharacter(), "nvgirl");
    EXPECT_EQ(cost(), "95000");

    host::store().setInt("vantron", 1);
    pressButton("BTNbuyvan");
    EXPECT_NE(cost(), "95000") << "the character's price is not the board page's";
    turnTo("vantron");
    EXPECT_EQ(cost(), "SELECT");
    pressButton("ClicBuyvan");
    EXPECT_EQ(profile().Getvanuser(), "vantron");
    EXPECT_EQ(profile().Getnowcharacter(), "nvgirl");
    EXPECT_EQ(profile().Getcoin(), 1000);
    // The runner's board holders show the new board at once.
    ASSERT_TRUE(runner().vantranform);
    for (host::Transform* t : runner().vantranform->transform().children())
        EXPECT_EQ(t->gameObject().activeSelf(), t->gameObject().name == "vantron") << t->gameObject().name;
}

// The shop opens on the looks worn, each page on its own kind, however far the
// list was turned before it closed: the worn card on the marker and at rest,
// "SELECTED" on the button. A runner the profile names wrongly is the one worn.
TEST_F(LooksShop, ItOpensOnTheLooksWorn) {
    const struct {
        const char* runner;
        const char* board;
        const char* showsRunner;
        const char* showsBoard;
    } cases[] = {{"nvgirl", "vanchinh", "nvgirl", "vanchinh"},
                 {"nvgau", "vancamap", "nvgau", "vancamap"},
                 {"nvchinh", "vantron", "nvchinh", "vantron"},
                 {"robot", "vantron", "nvgirl", "vantron"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runner);
        // Turned away from the worn card before it closes.
        turnTo(chosen() == "nvchinh" ? "nvgau" : "nvchinh");
        pressButton("gotothemain");
        frames(5);
        for (const char* look : {"nvchinh", "nvgau", "vantron", "vancamap"}) host::store().setInt(look, 1);
        host::store().setString("nowcharacter", c.runner);
        host::store().setString("selectedvan", c.board);
        pressButton("backcameratobehigh");
        frames(30);
        EXPECT_EQ(game->engine->probes().get("shop.page").asString(), "character");
        EXPECT_EQ(chosen(), c.showsRunner);
        EXPECT_EQ(cost(), "SELECTED");
        ASSERT_TRUE(shop().bettent);
        EXPECT_LT(offsetFromMarker(*shop().bettent), 0.05f);
        pressButton("BTNbuyvan");
        frames(30);
        EXPECT_EQ(chosen(), c.showsBoard);
        EXPECT_EQ(cost(), "SELECTED");
        ASSERT_TRUE(shop().bettent);
        EXPECT_LT(offsetFromMarker(*shop().bettent), 0.05f);
        pressButton("BTNbuyCharacter");
        frames(30);
        EXPECT_EQ(chosen(), c.showsRunner) << "back on the runners, the runner worn again";
    }
}

// Only a card closer than 0.2 to the marker is chosen; a spacer never is.
TEST_F(LooksShop, OnlyACardWithinTwoTenthsOfTheMarkerIsChosenAndSpacersNever) {
    turnTo("nvgirl");
    for (const auto& card : shop().imgcharacter) EXPECT_NE(card->name, "m");
    for (const auto& card : shop().img) EXPECT_NE(card->name, "m");
    host::GameObject& nvgau = *shop().imgcharacter[2];
    ui::RectTransform& content = *shop().panebuycharacter->getComponent<ui::RectTransform>();
    const float home = content.anchoredPosition.x;
    const float pitch = offsetFromMarker(nvgau);  // from the chosen card to the next
    for (float off : {0.19f, 0.2f, 0.25f}) {
        SCOPED_TRACE(off);
        content.anchoredPosition.x = home;
        shop().CheckiteminTheList();
        ASSERT_EQ(chosen(), "nvgirl");
        content.anchoredPosition.x = home - pitch + off;
        shop().CheckiteminTheList();
        EXPECT_NEAR(offsetFromMarker(nvgau), off, 1e-3f);
        EXPECT_EQ(chosen() == "nvgau", off < 0.2f);
        EXPECT_EQ(nvgau.transform().localScale().x, off < 0.2f ? 1.5f : 1.0f);
        EXPECT_EQ(nvgau.getComponent<rotaychilditem>()->istrue, off < 0.2f);
    }
    // The spacer at the list's end on the marker: the last card chosen stays.
    host::GameObject* spacer = nullptr;
    for (host::Transform* t : content.transform().children())
        if (t->gameObject().name == "m") spacer = &t->gameObject();
    ASSERT_TRUE(spacer);
    content.anchoredPosition.x -= (centre(*spacer).x - centre(*shop().Objectcheck).x) / content.canvas()->scaleFactor();
    const std::string before = chosen();
    shop().CheckiteminTheList();
    EXPECT_EQ(chosen(), before);
}

// The chosen card's icon spins in place, a degree and a half a frame with the
// runners open and four with the boards; the other cards' icons keep still.
TEST_F(LooksShop, TheChosenCardsIconSpinsInPlace) {
    const struct { bool boards; const char* card; float degrees; } cases[] = {{false, "nvgirl", 1.5f}, {true, "vanchinh", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        pressButton(c.boards ? "BTNbuyvan" : "BTNbuyCharacter");
        turnTo(c.card);
        host::GameObject& card = *shop().bettent;
        ASSERT_TRUE(card.findChild("item"));
        ui::RectTransform& item = *card.findChild("item")->getComponent<ui::RectTransform>();
        const auto& list = c.boards ? shop().img : shop().imgcharacter;
        const ui::RectTransform& other = *list[list[0].get() == &card ? 1 : 0]->findChild("item")->getComponent<ui::RectTransform>();
        const float before = item.turn(), otherBefore = other.turn();
        const host::vec2 offset = item.screenBounds().center() - centre(card);
        frames(10);
        EXPECT_NEAR(std::remainder(item.turn() - before - glm::radians(10 * c.degrees), glm::two_pi<float>()), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(item.screenBounds().center() - centre(card), offset), 0, 0.01f);
        EXPECT_EQ(other.turn(), otherBefore);
    }
}

// Dragged a little, the list goes back; dragged past half a card, the next
// card comes to rest on the marker; flung, it coasts and snaps. At rest the
// chosen card is always well within 0.2 of the marker.
TEST_F(LooksShop, ADragOrAFlingComesToRestWithACardOnTheMarker) {
    const struct {
        const char* name;
        float dx;
        int steps, hold;
        const char* rests;
    } cases[] = {{"a short drag", -40, 8, 10, "nvchinh"},
                 {"past half a card", -120, 8, 10, "nvgirl"},
                 {"a fling", -130, 2, 0, "nvgau"},
                 {"back to the start", 400, 3, 10, "nvchinh"}};
    turnTo("nvchinh");
    const float x = centre(*shop().Objectcheck).x;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag(x, x + c.dx, c.steps, c.hold);
        frames(180);
        EXPECT_FALSE(view().dragging());
        EXPECT_EQ(chosen(), c.rests);
        EXPECT_LT(offsetFromMarker(*shop().bettent), 0.05f);
        EXPECT_EQ(cost(), Canvatbuyshop::stateOf(c.rests));
    }
}

// A tap on the preview model, found by a ray from the pointer, chooses it; a
// tap on the empty sky beside it does nothing.
TEST_F(LooksShop, ATapOnThePreviewModelChoosesIt) {
    turnTo("nvgau");
    host::GameObject* model = nullptr;
    for (const auto& m : shop().itemcharacter)
        if (m->activeSelf()) model = m.get();
    ASSERT_TRUE(model);
    host::Camera* cam = host::Camera::main();
    ASSERT_TRUE(cam && cam->orthographic);
    // The figure's middle, projected onto the screen.
    const host::vec3 v = cam->worldToViewportPoint(model->transform().position() + cam->transform().rotation() * host::vec3(0, 0.3f, 0));
    const host::vec2 screen = host::vec2(v.x, v.y) * in().screenSize;
    game->engine->log().take();
    for (const host::vec2 at : {host::vec2(40, screen.y), screen}) {
        in().pointerDown(at);
        frames(1);
        in().pointerUp(at);
        frames(1);
    }
    const auto lines = game->engine->log().take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "nvgau"), 1) << "one tap hit it";
    EXPECT_EQ(chosen(), "nvgau");
}

// Back to the menu: the camera's view is perspective again with the far clip
// of a run, the menu and the track scenery are back, the previews gone.
TEST_F(LooksShop, BackGivesTheMenuItsViewAgain) {
    EXPECT_TRUE(object("mapstart").activeSelf() == false);
    pressButton("gotothemain");
    frames(5);
    host::Camera* cam = host::Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->farClipPlane, 100);
    EXPECT_TRUE(active(flow().panelmain));
    EXPECT_TRUE(object("mapstart").activeSelf());
    EXPECT_FALSE(shop().characterselecshow->activeSelf());
    EXPECT_FALSE(shop().charactershowvan->activeSelf());
}

// Coins spent elsewhere show in the looks shop when it opens again, and coins
// spent in it show on the menu it goes back to.
TEST_F(LooksShop, ItsCountersAndTheMenusShowWhatWasSpentOnEitherSide) {
    pressButton("gotothemain");
    frames(5);
    host::store().setInt("coin", 60000);
    flow().BuyitemJetpack();
    ASSERT_EQ(profile().Getcoin(), 59500);
    pressButton("backcameratobehigh");
    frames(30);
    EXPECT_EQ(text(shop().cointxt), "59500") << "what the upgrade left";
    EXPECT_EQ(text(shop().keytxt), std::to_string(profile().getkey()));
    pressButton("BTNbuyvan");
    frames(30);
    turnTo("vantron");
    pressButton("ClicBuyvan");
    ASSERT_EQ(profile().Getcoin(), 12500);
    pressButton("gotothemain");
    frames(5);
    EXPECT_EQ(text(flow().showcoin), "12500") << "what the board left";
}

// The menu's lens sees as deep before a shop visit as after it, and as a run does.
TEST_F(MenuTest, TheMenuLensSeesAsFarBeforeAndAfterTheShopAsARun) {
    host::Camera* lens = host::Camera::main();
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->farClipPlane, goodCPU::kFarClip);
    game->scene().findAny("backcameratobehigh")->getComponent<ui::Button>()->onClick();
    frames(30);
    EXPECT_EQ(lens->farClipPlane, 1.81f) << "the shop's previews";
    game->scene().findAny("gotothemain")->getComponent<ui::Button>()->onClick();
    frames(5);
    EXPECT_EQ(lens->farClipPlane, goodCPU::kFarClip);
}

// A profile naming a runner there is none of shows "nvgirl", as the runner
// wears it: its card reads "SELECTED", not "SELECT".
TEST_F(LooksShop, AnUnknownStoredRunnerReadsAsTheOneWorn) {
    host::store().setString("nowcharacter", "robot");
    turnTo("nvgau");
    turnTo("nvgirl");
    EXPECT_EQ(cost(), "SELECTED");
}

// Elsewhere the selected runner shows too: the new-best display each time it
// is shown, and the game-over panel's preview comes and goes with the panel.
TEST_F(LooksShop, TheSelectedRunnerShowsOnTheNewBestDisplayAndTheTally) {
    for (const char* who : {"nvgau", "nvchinh"}) {
        SCOPED_TRACE(who);
        profile().Setnowcharacter(who);
        flow().opennewHideSocore->setActive(true);
        frames(1);
        for (host::Transform* t : flow().Lischaracter->transform().children())
            EXPECT_EQ(t->gameObject().activeSelf(), t->gameObject().name == who) << t->gameObject().name;
        flow().opennewHideSocore->setActive(false);
    }
    flow().panellost->setActive(true);
    EXPECT_TRUE(flow().showPlayeronlost->activeSelf());
    flow().panellost->setActive(false);
    EXPECT_FALSE(flow().showPlayeronlost->activeSelf());
}

} // namespace
