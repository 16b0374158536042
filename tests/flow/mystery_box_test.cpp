// The mystery box: the uniform draw of its four rewards, the open and close
// locks, and where closing it leads.
#include <gtest/gtest.h>

#include <map>

#include "runner/RunnerFixture.h"

namespace {

class MysteryBox : public MenuTest {
protected:
    // Everything a reward can add to, as one number per kind.
    struct Held {
        int coins, boards, keys;
        bool operator==(const Held&) const = default;
    };
    Held held() { return {profile().Getcoin(), profile().getvan(), profile().getkey()}; }
};

// Over 4000 openings each reward comes up about a quarter of the time, and
// the profile grows by exactly what the texts said.
TEST_F(MysteryBox, TheFourRewardsAreDrawnUniformlyAndStored) {
    const Held before = held();
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) {
        flow().openbox();
        flow().alowopen = true;
        flow().tabtothebox();
        ++seen[flow().yourrandumitembox->text];
    }
    ASSERT_EQ(seen.size(), 4u);
    for (const char* text : {"Get 500 coin", "Get 1000 coin", "x3 skateboard", "x1 Key revival"}) {
        SCOPED_TRACE(text);
        EXPECT_GT(seen[text], 900);
        EXPECT_LT(seen[text], 1100);
    }
    const Held after = held();
    EXPECT_EQ(after.coins - before.coins, 500 * seen["Get 500 coin"] + 1000 * seen["Get 1000 coin"]);
    EXPECT_EQ(after.boards - before.boards, 3 * seen["x3 skateboard"]);
    EXPECT_EQ(after.keys - before.keys, seen["x1 Key revival"]);
}

// The first tap opens and stores the reward at once; a second tap grants
// nothing and holds the close lock another 2 s; a close tap inside it does nothing.
TEST_F(MysteryBox, QuickTapsGrantOneRewardAndHoldTheClose) {
    flow().buyitemboxintheshop = true;  // closing leads back, not into a tally
    flow().openbox();
    const Held before = held();
    flow().tabtothebox();
    const Held opened = held();
    EXPECT_FALSE(opened == before) << "stored before the panel closes";
    EXPECT_TRUE(active(flow().showieffcts));
    frames(60);  // 1 s
    flow().tabtothebox();
    EXPECT_TRUE(held() == opened);
    frames(90);  // 1.5 s after the second tap
    flow().tabtoclosebox();
    EXPECT_TRUE(active(flow().panelbox)) << "closed inside 2 s of a tap on the box";
    frames(40);
    flow().tabtoclosebox();
    EXPECT_FALSE(active(flow().panelbox));
    EXPECT_FALSE(active(flow().showieffcts));
    EXPECT_TRUE(held() == opened);
}

// A second box inside 5 s of an opening cannot be opened until they pass.
TEST_F(MysteryBox, ABoxShownSoonAfterAnOpeningWaitsForTheLock) {
    flow().buyitemboxintheshop = true;
    flow().openbox();
    flow().tabtothebox();
    frames(150);
    flow().tabtoclosebox();
    flow().buyitemboxintheshop = true;
    flow().openbox();
    const Held before = held();
    flow().tabtothebox();
    EXPECT_TRUE(held() == before);
    frames(160);  // past 5 s after the first opening
    flow().tabtothebox();
    EXPECT_FALSE(held() == before);
}

// One box, one reward: once the 5 s lock is over, a tap on the same open
// box still grants nothing.
TEST_F(MysteryBox, AnOpenBoxNeverPaysAgain) {
    flow().openbox();
    flow().tabtothebox();
    const Held opened = held();
    for (int i = 0; i < 3; ++i) {
        frames(330);
        ASSERT_TRUE(flow().alowopen);
        flow().tabtothebox();
        EXPECT_TRUE(held() == opened) << "tap " << i + 2;
    }
    EXPECT_TRUE(active(flow().panelbox));
}

// A tap that reaches the box or its close when the panel is not up (never
// shown, or closed already) pays nothing and starts no tally.
TEST_F(MysteryBox, TapsOnAPanelThatIsNotUpDoNothing) {
    const struct {
        const char* panel;
        bool shownBefore;
    } cases[] = {{"never shown", false}, {"closed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        if (c.shownBefore) {
            flow().openbox();
            flow().tabtothebox();
            frames(130);
            flow().tabtoclosebox();
            ASSERT_TRUE(until([&] { return active(flow().panellost) || active(flow().newcoinmaxmung); }, 3));
            flow().Again();
            frames(320);  // past the open lock
        }
        ASSERT_FALSE(active(flow().panelbox));
        const Held before = held();
        flow().tabtothebox();
        frames(130);
        flow().tabtoclosebox();
        EXPECT_TRUE(held() == before);
        EXPECT_FALSE(until([&] { return active(flow().panellost) || active(flow().newcoinmaxmung); }, 3));
    }
}

// A box bought in the shop and closed unopened keeps its reward (paid with
// it); the next box still draws one of its own when opened.
TEST_F(MysteryBox, ABoughtBoxClosedUnopenedLeavesTheNextBoxItsOwnDraw) {
    flow().onpenshop();
    flow().ClicBuyMysteryBox();
    flow().tabtoclosebox();
    ASSERT_FALSE(active(flow().panelbox));
    flow().CloseShop();
    flow().openbox();
    const Held before = held();
    flow().tabtothebox();
    EXPECT_FALSE(held() == before);
}

// A box from a run closes onto the game-over screens, a bought one onto the shop.
TEST_F(MysteryBox, ClosingLeadsBackToWhereTheBoxCameFrom) {
    const struct {
        const char* from;
        bool bought;
    } cases[] = {{"shop", true}, {"run", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        if (c.bought) {
            flow().onpenshop();
            flow().ClicBuyMysteryBox();
        } else {
            flow().openbox();
        }
        ASSERT_TRUE(active(flow().panelbox));
        flow().tabtothebox();
        EXPECT_EQ(flow().yourrandumitembox->gameObject().activeSelf(), true);
        frames(130);
        flow().tabtoclosebox();
        EXPECT_FALSE(active(flow().panelbox));
        const bool tally = until([&] { return active(flow().panellost) || active(flow().newcoinmaxmung); }, 4);
        EXPECT_EQ(tally, !c.bought);
        EXPECT_EQ(active(flow().shoppanel), c.bought);
        flow().CloseShop();
        frames(320);  // lets the open lock pass
    }
}

} // namespace

// From the keyboard: the focus starts on the box, so Enter opens a box from a
// run instead of closing it unopened; Enter on the box again only holds the
// close; down to CONTINUE closes it onto the tally.
TEST_F(MysteryBox, TheKeyboardOpensTheBoxFirstAndThenClosesIt) {
    flow().openbox();
    frames(2);
    const Held before = held();
    press(host::Key::Enter);
    EXPECT_FALSE(flow().alowopen);
    const Held opened = held();
    EXPECT_FALSE(opened == before) << "Enter opened the box and stored its reward";
    EXPECT_TRUE(active(flow().panelbox));
    frames(130);
    press(host::Key::Enter);
    EXPECT_TRUE(held() == opened);
    frames(60);
    EXPECT_TRUE(active(flow().panelbox)) << "Enter stays on the box";
    frames(70);
    press(host::Key::Down);
    press(host::Key::Enter);
    EXPECT_FALSE(active(flow().panelbox));
    EXPECT_TRUE(held() == opened);
}
