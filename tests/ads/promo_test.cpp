// The earn-coins panel and the social component on the real scene: the online
// check before each offer, the store links with their lock and reward, the
// information strip, the refresh after a reward and the login stand-in.
#include <chrono>
#include <functional>
#include <thread>

#include "ads/AdsFixture.h"
#include "ads/BuyADS.h"
#include "ads/HttpServer.h"
#include "ads/OnlineCheck.h"
#include "ads/PromoButton.h"
#include "ads/fb.h"
#include "platform/backends/services/CurlConnectivity.h"

namespace {

// A network whose answer the test sets; it counts what it was asked.
class FakeNetwork : public host::Connectivity {
public:
    State answer = State::Online;
    int asked = 0;

protected:
    void begin(CheckId, const std::string&, double) override { ++asked; }
    // Read afresh at each poll, so a test changes the outcome by setting answer, with no new
    // network needed.
    State progress(CheckId) override { return answer; }
};

class Promo : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto fake = std::make_unique<FakeNetwork>();
        // The services take ownership in the next line, so the fixture keeps a bare pointer to set
        // the answer and read the count.
        net = fake.get();
        game->engine->services().setConnectivity(std::move(fake));
        // Nothing is contacted here, since FakeNetwork ignores the address. It only has to be
        // non-empty, because with an empty one the check never reaches the network.
        profile().SaveConnectivityAddress("http://127.0.0.1:9/probe");
        flow().onpenshopEarm();
        frames(2);
        ASSERT_TRUE(BuyADS::Instance);
    }
    BuyADS& panel() { return *BuyADS::Instance.get(); }
    fb& social() { return *fb::checkloging.get(); }
    const std::vector<std::string>& opened() { return game->engine->services().links().opened(); }
    /// The app entry of that name: its reward label and its button's component.
    PromoButton& app(const char* name) {
        // The entry and its OpenApp child are used unchecked, so the name must be one that exists
        // in the scene.
        host::GameObject* entry = game->scene().findAny(name);
        return *entry->transform().find("OpenApp")->gameObject().getComponent<PromoButton>();
    }
    // Calls the button's handler directly, without a pointer, and then lets one frame pass.
    void tapApp(const char* name) {
        app(name).OpenApp();
        frames(1);
    }
    // Moves the runner along the track only; x and y stay as they are.
    void runnerAt(float z) {
        host::vec3 p = pos();
        p.z = z;
        runner().setPosition(p);
        frames(1);
    }
    FakeNetwork* net = nullptr;
};

TEST_F(Promo, OnStartTheIosEntriesHideAndTheLoginOfferShowsWhileItsRewardIsNotTaken) {
    for (const auto& entry : panel().lisapp) EXPECT_EQ(entry->activeSelf(), entry->tag != "appios") << entry->name;
    // Reading 0 would not by itself prove that the key was written, so its presence is checked
    // first.
    EXPECT_TRUE(host::store().hasKey("alowgetcoin")) << "added on creation";
    EXPECT_EQ(host::store().getInt("alowgetcoin"), 0);
    EXPECT_TRUE(panel().showbtn->activeSelf());
    EXPECT_EQ(panel().GetEarm->text, "Log to get coin");
}

// A store page opened twice 3 s apart pays twice; a tap inside the 3 s opens
// nothing and pays nothing.
TEST_F(Promo, AStoreLinkPaysItsRewardOncePerOpening) {
    const int coins = profile().Getcoin();
    tapApp("appsignalbox");
    const double first = realNow();
    // Half a second at 60 frames a second: enough for the check and the payment, yet well inside
    // the 3 s lock, so the next tap still meets it.
    frames(30);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(profile().Getcoin(), coins + 300);
    EXPECT_FALSE(panel().continuedjumptolink);
    EXPECT_EQ(panel().texcoin->text, std::to_string(coins + 300)) << "the counter shows the coins just paid";

    tapApp("appsignalbox");
    frames(30);
    EXPECT_EQ(opened().size(), 1u) << "nothing opens inside the lock";
    EXPECT_EQ(profile().Getcoin(), coins + 300);

    // About a second of the lock has gone by now, so a limit of the whole lock leaves room to
    // spare. The flag is awaited as well as the time, because it is what shows that links are open
    // again.
    ASSERT_TRUE(until([&] { return realNow() - first >= BuyADS::kLinkLock && panel().continuedjumptolink; }, BuyADS::kLinkLock));
    tapApp("appsignalbox");
    frames(30);
    EXPECT_EQ(opened(), (std::vector<std::string>{app("appsignalbox").url, app("appsignalbox").url}));
    EXPECT_EQ(profile().Getcoin(), coins + 600);
}

TEST_F(Promo, OfflineEveryOfferShowsTheNoticeAndPaysNothing) {
    net->answer = host::Connectivity::State::Offline;
    const int coins = profile().Getcoin(), keys = profile().getkey();
    host::Animator& notice = *panel().aminnotinternet;
    const struct {
        const char* offer;
        std::function<void()> tap;
    } cases[] = {
        {"a store link", [&] { tapApp("apprailpainter"); }},
        {"the video", [&] { panel().Earm_tovide(); }},
        {"the keys", [&] { panel().StartAnimation("Get 3 keys"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        c.tap();
        frames(1);
        EXPECT_EQ(notice.state(), "open");
        // The three limits follow the notice's steps with 0.1 s to spare: it is enabled 0.5 s in,
        // its flag rises at 2 s and it goes off at 3.5 s, which makes waits of 0.5, 1.5 and 1.5 s.
        ASSERT_TRUE(until([&] { return notice.enabled(); }, 0.6));
        ASSERT_TRUE(until([&] { return notice.getBool("open"); }, 1.6));
        ASSERT_TRUE(until([&] { return !notice.enabled(); }, 1.6));
        EXPECT_FALSE(notice.getBool("open"));
        // Both flags must be up again here, as the next case starts from this state.
        EXPECT_TRUE(panel().alow);
        EXPECT_TRUE(panel().continuedjumptolink);
    }
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(profile().Getcoin(), coins);
    EXPECT_EQ(profile().getkey(), keys);
    EXPECT_EQ(game->engine->probes().get("promo.online").asBool(), false);
}

TEST_F(Promo, WithNoAddressSetNothingIsAskedAndTheGameIsOffline) {
    profile().SaveConnectivityAddress("");
    tapApp("apprailpainter");
    frames(10);
    // The fake would still answer Online, so the notice can only come from the empty address. One
    // counter is the fake's own and the other belongs to the service, and neither may move.
    EXPECT_EQ(net->asked, 0);
    EXPECT_EQ(game->engine->services().connectivity().requestsMade(), 0);
    EXPECT_TRUE(panel().aminnotinternet->state() == "open");
    EXPECT_TRUE(opened().empty());
}

TEST_F(Promo, OnlyTheKeysOfferPlaysTheStripAndItGivesNoKeys) {
    for (auto answer : {host::Connectivity::State::Online, host::Connectivity::State::Offline}) {
        net->answer = answer;
        // Near misses of the one text that works: an added mark, another case, nothing at all, and
        // a different offer. The match is exact.
        for (const char* text : {"Get 3 keys!", "get 3 keys", "", "Get 300 coins"}) {
            SCOPED_TRACE(text);
            panel().StartAnimation(text);
            frames(5);
            EXPECT_TRUE(panel().alow);
            EXPECT_FALSE(panel().amin->enabled());
            EXPECT_FALSE(panel().aminnotinternet->enabled());
            EXPECT_EQ(panel().aminnotinternet->state(), "idle");
        }
    }
    EXPECT_EQ(net->asked, 0) << "nothing is even checked";

    net->answer = host::Connectivity::State::Online;
    const int keys = profile().getkey();
    panel().StartAnimation("Get 3 keys");
    frames(1);
    // alow is down for as long as the strip plays and comes back when the animator is switched
    // off.
    EXPECT_FALSE(panel().alow);
    EXPECT_EQ(panel().Information->text, "Get 3 keys");
    EXPECT_TRUE(panel().amin->enabled());
    ASSERT_TRUE(until([&] { return panel().amin->getBool("open"); }, 2.1));
    ASSERT_TRUE(until([&] { return panel().alow; }, 1.6));
    EXPECT_FALSE(panel().amin->enabled());
    EXPECT_EQ(profile().getkey(), keys);
    EXPECT_EQ(panel().GetEarm->text, "Log to get coin") << "nobody is ever logged in";
}

// The reward is paid in any case; what shows it depends on where the runner is.
TEST_F(Promo, TheRefreshAfterARewardFollowsTheRunner) {
    const struct {
        float z;
        bool labelsWritten;
    } cases[] = {{0, true}, {-3.9f, true}, {-4.5f, false}, {-5, false}, {-6, true}};
    double now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        runnerAt(c.z);
        // A text the refresh would never write, so finding it afterwards proves that the label was
        // not touched.
        panel().texcoin->text = "stale";
        const int coins = profile().Getcoin();
        // Past the last link's lock.
        now = realNow();
        ASSERT_TRUE(until([&] { return realNow() - now > 3.1 && panel().continuedjumptolink; }, 4));
        tapApp("apprailpainter");
        frames(20);
        EXPECT_EQ(profile().Getcoin(), coins + 200);
        EXPECT_EQ(panel().texcoin->text == "stale", !c.labelsWritten);
        if (c.labelsWritten) { EXPECT_EQ(panel().texcoin->text, std::to_string(coins + 200)); }
    }
}

TEST_F(Promo, ARewardThatIsNotAWholeNumberPaysNothingButTheLinkOpens) {
    const int coins = profile().Getcoin();
    // Set 10 s back so that the first pass does not wait for a lock that no link has started.
    double now = realNow() - 10;
    // In turn: empty, letters, digits with a letter after them, a negative number, a leading
    // space, a number beyond the 2,147,483,647 of a 32-bit int, and a fraction.
    for (const char* reward : {"", "abc", "12x", "-50", " 7", "99999999999", "1.5"}) {
        SCOPED_TRACE(reward);
        ASSERT_TRUE(until([&] { return realNow() - now > 3.1 && panel().continuedjumptolink; }, 4));
        now = realNow();
        const std::size_t before = opened().size();
        // The amount paid is read from the label's text, so changing the label is enough to change
        // the reward.
        app("appnightfreight").reward->text = reward;
        tapApp("appnightfreight");
        frames(20);
        EXPECT_EQ(opened().size(), before + 1);
        EXPECT_EQ(profile().Getcoin(), coins);
    }
}

// The strip and the no-internet notice step alike (state "open", the flag
// 2 s in, all off 3.5 s in); only the strip runs from its first frame, with
// its text written.
TEST_F(Promo, TheStripStepsAsTheNoticeDoesButRunsFromItsFirstFrame) {
    struct Step {
        std::string state;
        bool enabled, open;
        bool operator==(const Step&) const = default;
    };
    // Switches the animator off, starts it and records one step per frame. Each sample is taken
    // before the frame runs, so the first entry shows what the start call alone has done. The 240
    // frames are 4 s, past the end at 3.5 s, so the strip is over before the notice is recorded.
    auto timeline = [&](host::Animator& a, const std::function<void()>& start) {
        a.setEnabled(false);
        start();
        std::vector<Step> seen;
        for (int i = 0; i < 4 * 60; ++i) {
            seen.push_back({a.state(), a.enabled(), a.getBool("open")});
            frames(1);
        }
        return seen;
    };
    net->answer = host::Connectivity::State::Online;
    const auto strip = timeline(*panel().amin, [&] { panel().StartAnimation("Get 3 keys"); });
    EXPECT_EQ(panel().Information->text, "Get 3 keys");
    net->answer = host::Connectivity::State::Offline;
    const auto notice = timeline(*panel().aminnotinternet, [&] { panel().Earm_tovide(); });
    ASSERT_EQ(strip.size(), notice.size());
    int differ = 0;
    for (std::size_t i = 0; i < strip.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip[i].state, notice[i].state);
        EXPECT_EQ(strip[i].open, notice[i].open);
        if (strip[i].enabled != notice[i].enabled) {
            ++differ;
            EXPECT_TRUE(strip[i].enabled) << "only the strip runs early";
        }
    }
    // Half a second at 60 frames a second is 30 samples, with one frame allowed for rounding.
    EXPECT_NEAR(differ, 30, 1) << "the half second before the notice starts";
    EXPECT_TRUE(notice[0].state == "open" && strip[0].enabled) << "both begin at once";
    EXPECT_TRUE(strip.back() == (Step{"open", false, false}));
}

TEST_F(Promo, AStripStartedRightAfterALinkTakesTheRewardsPlace) {
    const int coins = profile().Getcoin();
    // This runs a single frame, in which the link opens but the reward is still to come; the strip
    // has to start in that gap.
    tapApp("apprailpainter");
    ASSERT_EQ(opened().size(), 1u);
    panel().StartAddcoinToLogFacebook("Thanks");
    // The store link test finds its coins paid after the same 30 frames, so an unchanged count
    // here means the reward was dropped and is not merely late.
    frames(30);
    EXPECT_EQ(profile().Getcoin(), coins);
    EXPECT_EQ(panel().Information->text, "Thanks");
}

TEST_F(Promo, AHostileStoreLinkOpensNothingAndPaysNothing) {
    const int coins = profile().Getcoin();
    // The address carries shell syntax and a space. It is refused as a whole, and with no page
    // opened the reward is not paid either.
    app("apprailpainter").url = "https://example.org/$(touch /tmp/sprintline-owned)";
    tapApp("apprailpainter");
    frames(20);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(profile().Getcoin(), coins);
    bool logged = false;
    // rfind with position 0 can match only at the start of the line, so this asks whether the line
    // begins with that text.
    for (const std::string& line : game->engine->log().lines()) logged |= line.rfind("links: refused", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Promo, TheSocialLoginStandInReportsNobodyLoggedIn) {
    EXPECT_FALSE(social().WhatIsLoggerIn());
    net->answer = host::Connectivity::State::Offline;
    social().longin();
    frames(1);
    EXPECT_EQ(social().amin->state(), "open");
    EXPECT_FALSE(social().PanelOnline->activeSelf());
    // The state still reads "open" once the notice is over, so it is the animator being switched
    // off that marks the end.
    ASSERT_TRUE(until([&] { return !social().amin->enabled() && social().amin->state() == "open"; }, 4));

    net->answer = host::Connectivity::State::Online;
    social().longin();
    frames(2);
    EXPECT_TRUE(social().PanelOnline->activeSelf());
    EXPECT_FALSE(social().imglog->gameObject().activeSelf());
    EXPECT_TRUE(social().cldt->getComponent<ui::Image>()->enabled());

    EXPECT_TRUE(social().isadspanel);
    social().GetCoinInADS_Logto_Facebook();
    frames(2);
    EXPECT_FALSE(social().isadspanel);
    EXPECT_EQ(host::store().getInt("alowgetcoin"), 0) << "nothing ever marks the reward taken";
}

TEST_F(Promo, ClosingThePageMidwayLeavesItReady) {
    panel().StartAnimation("Get 3 keys");
    // Five frames into a strip of 3.5 s, so if alow is up one frame after the shop opens, the
    // page's closing did it and not the strip's own end.
    frames(5);
    ASSERT_FALSE(panel().alow);
    flow().onpenshop();
    frames(1);
    EXPECT_TRUE(panel().alow);
    EXPECT_FALSE(panel().amin->enabled());
    auto* rt = panel().showbtnss->getComponent<ui::RectTransform>();
    // Screen y grows upwards: with its lower edge beyond the screen's height, no part of the strip
    // can be seen.
    EXPECT_GT(rt->screenRect().min.y, game->engine->input().screenSize.y) << "parked above the screen";
}

// The whole way with the real network code and a server the test runs.
class PromoOnTheWire : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        game->engine->services().setConnectivity(std::make_unique<backends::CurlConnectivity>());
        flow().onpenshopEarm();
        frames(2);
    }
    /// Frames at a real pace, so that the network has time to answer.
    template <class F> bool untilReal(F done, double seconds) {
        // The seconds are game time, not real time. A limit of 3 s is 180 frames, each followed by
        // a sleep of 2 ms, so the network gets at least 0.36 s of real time.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so that a result arriving in the last frame still counts.
        return done();
    }
};

TEST_F(PromoOnTheWire, OnlinePaysAndOpensOfflineShowsTheNotice) {
    BuyADS& panel = *BuyADS::Instance.get();
    const int coins = profile().Getcoin();
    {
        // The server lives only in this block; its destructor stops the worker and closes the port
        // before the offline half begins.
        HttpServer server;
        profile().SaveConnectivityAddress(server.url());
        // The reward label is handed over first, as jumptolink is given only the address. This
        // entry's label pays 200.
        panel.Getvaluue(panel.lisapp[0]->transform().find("reward")->gameObject().getComponent<ui::Text>());
        panel.jumptolink("https://example.org/sprintline/apps/rail-painter");
        ASSERT_TRUE(untilReal([&] { return profile().Getcoin() == coins + 200; }, 3));
        // One offer makes exactly one connection, with no retry and no second check for the
        // payment.
        EXPECT_EQ(server.connections(), 1);
        EXPECT_EQ(game->engine->services().links().opened().size(), 1u);
        EXPECT_EQ(game->engine->probes().get("promo.online").asBool(), true);
    }
    profile().SaveConnectivityAddress("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    // The lock from the first link must have ended, or the second call would be turned away before
    // any check and the notice would never come.
    ASSERT_TRUE(untilReal([&] { return panel.continuedjumptolink; }, 4));
    panel.jumptolink("https://example.org/sprintline/apps/rail-painter");
    ASSERT_TRUE(untilReal([&] { return panel.aminnotinternet->enabled(); }, 3));
    EXPECT_EQ(game->engine->probes().get("promo.online").asBool(), false);
    // Coins and opened links stand where the online half left them, so the failed check neither
    // paid nor opened a page.
    EXPECT_EQ(profile().Getcoin(), coins + 200);
    EXPECT_EQ(game->engine->services().links().opened().size(), 1u);
}

} // namespace
