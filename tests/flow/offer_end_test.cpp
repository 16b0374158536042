// What follows when the revive offer runs out without a revive: the offer
// leaves the screen for the box, the new-best screen or the tally, and
// nothing left behind on a closed panel takes keys or pays rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/MenuFocus.h"
#include "platform/render/Camera.h"
#include "runner/RunnerFixture.h"

namespace {

class OfferEnd : public MenuTest {
protected:
    struct Held {
        int coins, boards, keys;
        bool operator==(const Held&) const = default;
    };
    Held held() { return {profile().Getcoin(), profile().getvan(), profile().getkey()}; }

    /// A run that dies with no keys to pay, after beating the best or not,
    /// with a mystery box picked up or not.
    void dieWithoutKeys(bool beatsBest, bool box) {
        profile().savekey(-profile().getkey());
        if (!beatsBest) profile().savemuving(100000);
        startRun();
        UImanager::coinmuving = 500;
        Manageritem::box = box;
        Playermuving::isplay = false;
        flow().Lost();
        ASSERT_TRUE(until([&] { return active(flow().panelseleckey); }, 1));
    }
    bool focusable(const std::string& name) {
        std::vector<host::GameObject*> buttons;
        game->scene().findComponent<MenuFocus>()->candidates(buttons);
        return std::any_of(buttons.begin(), buttons.end(), [&](host::GameObject* o) { return o->name == name; });
    }
};

struct Ending {
    bool beatsBest, box;
    const char* next;
};
void PrintTo(const Ending& e, std::ostream* os) {
    *os << (e.box ? "box" : "no box") << (e.beatsBest ? " after a new best" : "") << " -> " << e.next;
}

class OfferEndsInto : public OfferEnd, public testing::WithParamInterface<Ending> {};

// However the run ended, the offer is gone when its countdown is over and
// the next screen is up on its own: the box first, then the new best, else
// the tally.
TEST_P(OfferEndsInto, TheNextScreenOnceTheCountdownIsOver) {
    const Ending& c = GetParam();
    dieWithoutKeys(c.beatsBest, c.box);
    ASSERT_TRUE(until([&] { return !active(flow().panelseleckey); }, 4)) << "the offer never ran out";
    EXPECT_EQ(flow().checkthedie, 0) << "the run is over";
    frames(1);
    EXPECT_TRUE(active(game->scene().findAny(c.next)));
    EXPECT_FALSE(focusable("ontheseleckey"));
    EXPECT_FALSE(active(flow().panelseleckey));
}

INSTANTIATE_TEST_SUITE_P(Runs, OfferEndsInto,
                         testing::Values(Ending{false, false, "panellost"}, Ending{true, false, "newcoinmaxmung"},
                                         Ending{false, true, "panelbox"}, Ending{true, true, "panelbox"}));

// The autopilot soak's case: a box after a new best, with Enter pressed over
// and over for ten seconds. The box opens once and pays once; no key is ever
// taken; closing it goes on to the new-best screen and the tally.
TEST_F(OfferEnd, EnterOverTheBoxAfterANewBestPaysOnce) {
    dieWithoutKeys(true, true);
    ASSERT_TRUE(until([&] { return active(flow().panelbox); }, 4));
    const Held before = held();
    int changes = 0;
    Held last = before;
    for (int i = 0; i < 20; ++i) {
        press(host::Key::Enter);
        frames(29);
        EXPECT_FALSE(active(flow().panelseleckey));
        if (!(held() == last)) ++changes;
        last = held();
    }
    EXPECT_EQ(changes, 1) << "one box, one reward";
    EXPECT_EQ(held().keys - before.keys, flow().yourrandumitembox->text == "x1 Key revival" ? 1 : 0);
    frames(130);  // the close lock of the last tap
    flow().tabtoclosebox();
    ASSERT_TRUE(until([&] { return active(flow().newcoinmaxmung); }, 1));
    flow().tabtabcontinued();
    ASSERT_TRUE(until([&] { return active(flow().panellost); }, 1));
    EXPECT_TRUE(held() == last);
}

} // namespace

// Once the offer has run out the lens sees no farther than 3 units: the end
// screens stand before an empty sky. Play again gives the run its depth back.
TEST_F(OfferEnd, TheLensSeesThreeUnitsFromTheOfferEndUntilPlayAgain) {
    host::Camera* lens = cameraBody().lens();
    ASSERT_TRUE(lens);
    dieWithoutKeys(false, false);
    EXPECT_EQ(lens->farClipPlane, 100) << "while the offer runs";
    ASSERT_TRUE(until([&] { return active(flow().panellost); }, 4));
    EXPECT_EQ(lens->farClipPlane, 3);
    ASSERT_TRUE(until([&] { return flow().calll; }, 3));
    flow().playAgain();
    EXPECT_EQ(lens->farClipPlane, 100);
}

// Play again pressed as soon as the game-over panel shows, before the tally
// has counted: the old run's tally must not land on the new run, neither
// wiping the coins it has picked up nor putting the panel back over it.
TEST_F(OfferEnd, PlayAgainBeforeTheTallyLeavesTheNewRunAlone) {
    for (bool beatsBest : {true, false}) {
        SCOPED_TRACE(beatsBest ? "after the new-best screen" : "straight to the tally");
        dieWithoutKeys(beatsBest, false);
        if (beatsBest) {
            ASSERT_TRUE(until([&] { return active(flow().newcoinmaxmung); }, 4));
            flow().tabtabcontinued();
        }
        ASSERT_TRUE(until([&] { return active(flow().panellost); }, 4));
        ASSERT_TRUE(flow().calll);
        flow().playAgain();
        frames(1);
        UImanager::coin = 3;  // picked up in the new run
        bool panelBack = false;
        for (int i = 0; i < 150; ++i) {
            frames(1);
            panelBack |= active(flow().panellost);
        }
        EXPECT_EQ(UImanager::coin, 3);
        EXPECT_FALSE(panelBack);
        EXPECT_TRUE(Playermuving::isplay);
        // The next death still opens an offer.
        frames(200);
        Playermuving::isplay = false;
        flow().Lost();
        EXPECT_TRUE(until([&] { return active(flow().panelseleckey); }, 1));
        ASSERT_TRUE(until([&] { return !active(flow().panelseleckey); }, 4));
        ASSERT_TRUE(until([&] { return flow().calll && flow().alowcall; }, 4));
    }
}
