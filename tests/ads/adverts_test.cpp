// The local advertising package: what the game asks of it and when, the
// house banner, and the video revive it stands in for.
#include <functional>

#include "ads/AdsFixture.h"
#include "ads/initadmod.h"
#include "flow/inthepanelpause.h"

namespace {

using Adverts = AdsTest;

TEST_F(Adverts, EachSceneStartInitialisesOnceThenAsksForOneTopBanner) {
    EXPECT_EQ(adverts().requests().initialise, 1);
    EXPECT_EQ(adverts().requests().banner, 1);
    EXPECT_TRUE(adverts().bannerUp());
    EXPECT_EQ(adverts().bannerPosition(), host::BannerPosition::Top);

    const auto& log = game->engine->log().lines();
    const auto start = std::find(log.begin(), log.end(), initadmod::kStartLine);
    ASSERT_NE(start, log.end());
    ASSERT_NE(start + 1, log.end());
    EXPECT_EQ(*(start + 1), initadmod::kSdkLine) << "the package announces itself right after the start line";

    flow().gotohome();
    frames(3);
    EXPECT_EQ(adverts().requests().initialise, 2);
    EXPECT_EQ(adverts().requests().banner, 2);
    EXPECT_EQ(adverts().requests().interstitial, 0) << "no moment of the five has come";
}

// Each of the five moments asks for a full-screen advert every time it comes,
// with no count and no interval between them, and the game goes on at once.
TEST_F(Adverts, EveryInterstitialMomentAsksEveryTime) {
    inthepanelpause& pause = *inthepanelpause::pauses.get();
    const struct {
        const char* moment;
        std::function<void()> happen;
    } cases[] = {
        {"the shop opens", [&] { flow().onpenshop(); }},
        {"the board offer closes", [&] { flow().closebuyvan(); }},
        {"the settings open from the menu", [&] { flow().cliconthesetting(); }},
        {"the settings open from the pause", [&] { pause.OnenMenuSetting(); }},
        {"a run is lost", [&] { flow().Lost(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        const int before = adverts().requests().interstitial;
        c.happen();
        EXPECT_EQ(adverts().requests().interstitial, before + 1);
        c.happen();
        EXPECT_EQ(adverts().requests().interstitial, before + 2) << "the second time asks again at once";
        frames(2);
    }
}

TEST_F(Adverts, ShowFullOnDieStartsTheOfferCountAgainAtItsThreshold) {
    initadmod& hooks = *initadmod::instance.get();
    const struct {
        int threshold, offers, after;
    } cases[] = {{3, 1, 1}, {3, 2, 0}, {3, 5, 0}, {1, 4, 0}, {6, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", offers " << c.offers);
        hooks.ShowFullOndie = c.threshold;
        flow().showbane = c.offers;
        hooks.ShowFullOnDie();
        EXPECT_EQ(flow().showbane, c.after);
    }
}

// The house banner shows our tips on the main menu only, and its close
// button keeps it away until the game is started again, across a reload.
TEST_F(Adverts, TheHouseBannerShowsOnTheMenuOnlyAndStaysClosedOnceDismissed) {
    frames(2);
    EXPECT_TRUE(banner().shown());
    const std::string first = banner().tip->text;
    EXPECT_NE(std::find(HouseBanner::tips().begin(), HouseBanner::tips().end(), first), HouseBanner::tips().end());
    ASSERT_TRUE(until([&] { return banner().tip->text != first; }, HouseBanner::kTipSeconds + 0.1)) << "the tips take turns";

    flow().onpenshop();
    frames(1);
    EXPECT_FALSE(banner().shown()) << "not over the shop";
    flow().CloseShop();
    frames(1);
    EXPECT_TRUE(banner().shown());
    startRun();
    EXPECT_FALSE(banner().shown()) << "never during a run";

    Playermuving::isplay = false;
    home();
    ASSERT_TRUE(banner().shown());
    ASSERT_TRUE(tap("Dismiss"));
    EXPECT_FALSE(banner().shown());
    EXPECT_TRUE(adverts().bannerUp()) << "closing our strip is not the game hiding the banner";
    home();
    EXPECT_FALSE(banner().shown());
}

TEST_F(Adverts, TheNotEnoughKeysNoticeComesAndGoesByItsOperations) {
    startRun();
    dieAndWaitForTheOffer();
    flow().showNorinnapkey();
    frames(1);
    EXPECT_TRUE(active(flow().notinapkey));
    ASSERT_TRUE(tap("Hidenotinnapkey")) << "a tap on the notice puts it away";
    EXPECT_FALSE(active(flow().notinapkey));
    EXPECT_TRUE(active(flow().panelseleckey)) << "the offer runs on";
}

// A package with no video to give: the button's ready mark stays dark.
class NoVideo : public host::Adverts {
protected:
    bool videoAvailable() override { return false; }
};

TEST_F(Adverts, TheVideoButtonWithItsMarkDarkChangesNothing) {
    profile().savekey(3 - profile().getkey());
    game->engine->services().setAdverts(std::make_unique<NoVideo>());
    startRun();
    dieAndWaitForTheOffer();
    host::GameObject& mark = flow()._btnvexilAds->transform().child(1).gameObject();
    frames(1);
    EXPECT_FALSE(mark.activeSelf());
    const std::string shown = text(flow().showdelay);
    ASSERT_TRUE(tap("GetVexilAds"));
    flow().GetVexilAds();
    EXPECT_FALSE(flow()._continuedMuvingWenCliCads);
    EXPECT_FALSE(video().playing());
    EXPECT_EQ(adverts().requests().video, 0);
    ASSERT_TRUE(until([&] { return text(flow().showdelay) != shown; }, 0.6)) << "the countdown goes on";
    ASSERT_TRUE(until([&] { return !active(flow().panelseleckey); }, 3)) << "and the offer runs out";
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_EQ(profile().getkey(), 3);
}

// The house video stops the countdown, may be skipped only after 5 s, and
// revives the run where it stopped without taking a key, whatever the
// player holds; left alone it ends by itself.
TEST_F(Adverts, TheVideoReviveTakesNoKeys) {
    const struct {
        int keys;
        bool skip;
    } cases[] = {{0, true}, {5, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys, " << (c.skip ? "skipped" : "watched to the end"));
        profile().savekey(c.keys - profile().getkey());
        startRun();
        const int score = UImanager::coinmuving;
        dieAndWaitForTheOffer();
        frames(1);
        ASSERT_TRUE(flow()._btnvexilAds->transform().child(1).gameObject().activeSelf()) << "a video is ready";
        const int requested = adverts().requests().video;
        ASSERT_TRUE(tap("GetVexilAds"));
        EXPECT_TRUE(flow()._continuedMuvingWenCliCads);
        ASSERT_TRUE(video().playing());
        EXPECT_EQ(adverts().requests().video, requested + 1);
        const double began = realNow();
        const std::string stopped = text(flow().showdelay);

        EXPECT_FALSE(tap("Skip")) << "no skip before 5 s";
        ASSERT_TRUE(until([&] { return realNow() - began > HouseVideo::kSkippableAfter - 0.2; }, 6));
        EXPECT_FALSE(tap("Skip")) << "no skip before 5 s";
        EXPECT_EQ(text(flow().showdelay), stopped) << "the offer's countdown stands still";
        EXPECT_FALSE(Playermuving::isplay);
        if (c.skip) {
            ASSERT_TRUE(until([&] { return ui::findActiveElement(game->scene(), "Skip").has_value(); }, 0.5));
            EXPECT_NEAR(realNow() - began, HouseVideo::kSkippableAfter, 2.5 / 60);
            ASSERT_TRUE(tap("Skip"));
        } else {
            ASSERT_TRUE(until([&] { return !video().playing(); }, HouseVideo::kLength));
            EXPECT_NEAR(realNow() - began, HouseVideo::kLength, 2.5 / 60);
        }
        // The revive (the track's clearing, which sets the run going, is off in this fixture).
        ASSERT_TRUE(until([&] { return flow().alowcall && !active(flow().panelseleckey); }, 2));
        EXPECT_FALSE(video().playing());
        EXPECT_EQ(profile().getkey(), c.keys);
        EXPECT_FALSE(flow()._continuedMuvingWenCliCads) << "the next revive costs keys again";
        EXPECT_EQ(UImanager::coinmuving, score) << "with the run's score";
    }
}

} // namespace
