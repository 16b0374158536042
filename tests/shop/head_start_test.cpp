// The head-start button on the real scene, track and all: when it shows, what
// a tap spends and starts, and the second tap that must spend nothing.
#include <gtest/gtest.h>

#include "flow/UImanager.h"
#include "platform/Probes.h"
#include "platform/Store.h"
#include "platform/ui/RectTransform.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "support/GameHarness.h"

namespace {

class HeadStart : public ::testing::Test {
protected:
    /// With the track, the runner meets its first train a few seconds in and
    /// the revive offer hides the button; without it the run goes on.
    virtual bool withTrack() const { return false; }
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        if (!withTrack())
            if (host::GameObject* track = game->scene().findAny("Makesupway")) track->setActive(false);
        host::store().setInt("hd", 1);  // not the tutorial run
        ASSERT_TRUE(game->until(
            [] {
                UImanager* f = UImanager::uimanager.get();
                return f && f->panelmain && f->panelmain->activeInHierarchy();
            },
            6));
    }
    UImanager& flow() { return *UImanager::uimanager; }
    std::string look() { return game->engine->probes().get("hud.headstart").asString(); }
    int owned() { return host::store().getInt("fly"); }
    void frames(int n) { game->frames(n); }
    /// Starts a run from the menu's play button; returns once it is under way.
    void play() {
        flow().play();
        ASSERT_TRUE(game->until([] { return Playermuving::isplay; }, 3));
    }
    /// A finger on the button, as a player taps it.
    void tapButton() {
        ASSERT_TRUE(flow().btnitemfly);
        const ui::Rect r = flow().btnitemfly->getComponent<ui::RectTransform>()->screenRect();
        host::Input& in = game->engine->input();
        in.pointerDown(r.center());
        frames(1);
        in.pointerUp(r.center());
        frames(1);
    }

    std::unique_ptr<GameHarness> game;
};

// From the start of a run: placed but not drawn for 2 s, then 3 s to tap it,
// then gone (seconds of game time); with no head starts it never shows.
TEST_F(HeadStart, TheButtonShowsOnlyInTheFirstSecondsOfARunWithHeadStarts) {
    host::store().setInt("fly", 2);
    EXPECT_EQ(look(), "hidden") << "on the menu";
    play();
    const double begin = game->engine->time().time();
    double readyFrom = -1, readyTo = -1;
    while (readyTo < 0 && game->engine->time().time() - begin < 9) {
        const std::string now = look();
        const double t = game->engine->time().time() - begin;
        if (now == "ready" && readyFrom < 0) readyFrom = t;
        if (now != "ready" && readyFrom >= 0) readyTo = t;
        if (readyFrom < 0) { EXPECT_EQ(now, "off") << t << " s"; }
        frames(1);
    }
    EXPECT_NEAR(readyFrom, 2, 0.05);
    EXPECT_NEAR(readyTo - readyFrom, 3, 0.05);
    EXPECT_EQ(look(), "hidden");
    EXPECT_EQ(owned(), 2) << "showing it spends nothing";
}

TEST_F(HeadStart, WithNoneOwnedTheButtonNeverShows) {
    host::store().setInt("fly", 0);
    play();
    for (int i = 0; i < 9 * 60; ++i) {
        ASSERT_EQ(look(), "hidden") << i << " frames in";
        frames(1);
    }
}

class HeadStartOnTrack : public HeadStart {
protected:
    bool withTrack() const override { return true; }
};

// A tap spends one head start and starts the flight with its coin trail 40
// units ahead; a second tap and a call inside the second after it spend nothing.
TEST_F(HeadStartOnTrack, ATapSpendsOneAndFliesAlongATrailFromFortyAhead) {
    host::store().setInt("fly", 2);
    play();
    ASSERT_TRUE(game->until([&] { return look() == "ready"; }, 4));
    const float z = Playermuving::player->position().z;
    tapButton();
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(flow().CountItemFly->text, "1");
    EXPECT_TRUE(Manageritem::usingbayitembuy);
    EXPECT_TRUE(Manageritem::baylongcoin);
    EXPECT_FALSE(flow().delayforgetitemfly);
    frames(1);  // the trail is laid the frame after
    host::Probes& probes = game->engine->probes();
    ASSERT_GT(probes.get("trail.count").asNumber(), 0);
    EXPECT_NEAR(probes.get("trail.first").asArray()[2].asNumber(), z + 40, 1.0);
    frames(11);
    EXPECT_EQ(look(), "used") << "it puts itself away";
    tapButton();
    frames(18);
    flow().ClicOnFly();  // 0.5 s after the tap, past the button's own look
    EXPECT_EQ(owned(), 1);
    EXPECT_TRUE(game->until([] { return Playermuving::player->position().y >= 14.8f; }, 3)) << "the runner climbs";
}

// The keyboard's Enter (a pad's X) takes the head start while the button shows,
// and does nothing while it is hidden.
TEST_F(HeadStart, EnterTakesItWhileTheButtonShows) {
    host::store().setInt("fly", 1);
    play();
    host::Input& in = game->engine->input();
    const auto enter = [&] {
        in.keyDown(host::Key::Enter);
        frames(1);
        in.keyUp(host::Key::Enter);
    };
    enter();
    EXPECT_EQ(owned(), 1) << "not drawn yet";
    ASSERT_TRUE(game->until([&] { return look() == "ready"; }, 4));
    enter();
    EXPECT_EQ(owned(), 0);
    EXPECT_TRUE(Manageritem::usingbayitembuy);
}

// Spent in one run, the button is put away ("clic"); a play again brings it
// back only while head starts are left.
TEST_F(HeadStart, PlayAgainClearsTheUsedMarkOnlyWhileSomeAreLeft) {
    host::store().setInt("fly", 2);
    play();
    ASSERT_TRUE(game->until([&] { return look() == "ready"; }, 4));
    auto* group = flow().panelshowitem->getComponent<host::Animator>();
    for (int left : {1, 0}) {
        SCOPED_TRACE(testing::Message() << left << " left");
        flow().delayforgetitemfly = true;
        flow().ClicOnFly();
        ASSERT_EQ(owned(), left);
        EXPECT_TRUE(group->getBool("clic"));
        flow().OnOpenFlyAgain();
        EXPECT_EQ(group->getBool("clic"), left == 0);
    }
}

} // namespace
