// The shop on the real scene: upgrade levels and their prices, the three
// consumables, the label texts, the earn-coins page and the bought box.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Store.h"
#include "runner/RunnerFixture.h"

namespace {

class Shop : public MenuTest {
protected:
    static std::string child(const UImanager::Object& card, const char* name) {
        host::GameObject* c = card ? card->findChild(name) : nullptr;
        auto* t = c ? c->getComponent<ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    static float level(const UImanager::Object& card) {
        host::GameObject* c = card ? card->findChild("Slider") : nullptr;
        auto* s = c ? c->getComponent<ui::Slider>() : nullptr;
        return s ? s->value() : -1;
    }
    void setCoins(int n) { host::store().setInt("coin", n); }
};

struct UpgradeCase {
    const char* key;
    void (UImanager::*buy)();
    UImanager::Object UImanager::*card;
};
const UpgradeCase kUpgrades[] = {
    {"itemfly", &UImanager::BuyitemJetpack, &UImanager::imgjetpack},
    {"giay", &UImanager::BuyitemSuperSneakers, &UImanager::imgSuperSneakers},
    {"magnet", &UImanager::BuyitemSuperMagnet, &UImanager::imgSuperMagnet},
    {"x2", &UImanager::BuyitemX2, &UImanager::imgX2Coin},
};

// 1000 coins buy level 1 (500) of any upgrade, and then not level 2 (1500).
TEST_F(Shop, AFreshProfileBuysOneFirstLevelAndThenNothingDearer) {
    for (const UpgradeCase& u : kUpgrades) {
        SCOPED_TRACE(u.key);
        setCoins(1000);
        host::store().setInt(u.key, 0);
        flow().onpenshop();
        EXPECT_EQ(child(flow().*u.card, "txtseo"), "500");
        (flow().*u.buy)();
        EXPECT_EQ(profile().Getcoin(), 500);
        EXPECT_EQ(host::store().getInt(u.key), 1);
        EXPECT_EQ(child(flow().*u.card, "txtseo"), "1500");
        EXPECT_EQ(level(flow().*u.card), 1);
        EXPECT_EQ(text(flow().txtcoininshop), "500");
        (flow().*u.buy)();
        EXPECT_EQ(profile().Getcoin(), 500);
        EXPECT_EQ(host::store().getInt(u.key), 1);
    }
}

// Level 5 costs 100000; past it every level is free and the card keeps counting.
TEST_F(Shop, PastTheTopLevelUpgradesAreFreeAndTheCardStillReads) {
    for (const UpgradeCase& u : kUpgrades) {
        SCOPED_TRACE(u.key);
        host::store().setInt(u.key, 5);
        setCoins(100000);
        flow().onpenshop();
        EXPECT_EQ(child(flow().*u.card, "txtseo"), "100000");
        (flow().*u.buy)();
        EXPECT_EQ(profile().Getcoin(), 0);
        EXPECT_EQ(host::store().getInt(u.key), 6);
        EXPECT_EQ(child(flow().*u.card, "txtseo"), "0");
        EXPECT_EQ(child(flow().*u.card, "txtlevel"), "LEVEL 6");
        EXPECT_EQ(level(flow().*u.card), 5) << "the bar is full, not past its end";
        (flow().*u.buy)();
        EXPECT_EQ(host::store().getInt(u.key), 7);
        EXPECT_EQ(profile().Getcoin(), 0);
    }
}

// At the largest level the store holds a free buy changes nothing: the stored
// sum stays put and the card reads that level, not one wrapped below zero.
TEST_F(Shop, AtTheLargestStoredLevelABuyLeavesTheLevelAndItsCard) {
    constexpr int kTop = std::numeric_limits<int>::max();
    for (const UpgradeCase& u : kUpgrades) {
        SCOPED_TRACE(u.key);
        host::store().setInt(u.key, kTop);
        setCoins(0);
        flow().onpenshop();
        (flow().*u.buy)();
        EXPECT_EQ(host::store().getInt(u.key), kTop);
        EXPECT_EQ(child(flow().*u.card, "txtlevel"), "LEVEL " + std::to_string(kTop));
        EXPECT_EQ(child(flow().*u.card, "txtseo"), "0");
        EXPECT_EQ(profile().Getcoin(), 0);
    }
}

// Each consumable at one coin short changes nothing; at its exact price it
// leaves 0 coins and gives the item. The balance never goes below zero.
TEST_F(Shop, ConsumablesCostTheirPriceAndNeverMoreThanTheBalance) {
    const struct {
        const char* name;
        int price;
        void (UImanager::*buy)();
        const char* key;  // what it adds to; null for the box, which grants its reward
    } cases[] = {
        {"hoverboard", 300, &UImanager::ClicBuyHoverboardInShop, "van"},
        {"menu hoverboard", 300, &UImanager::clicthebtnbuyvan, "van"},
        {"head start", 2000, &UImanager::ClicBuyHesdstart, "fly"},
        {"mystery box", 500, &UImanager::ClicBuyMysteryBox, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flow().onpenshop();
        setCoins(c.price - 1);
        const int before = c.key ? host::store().getInt(c.key) : 0;
        (flow().*c.buy)();
        EXPECT_EQ(profile().Getcoin(), c.price - 1);
        if (c.key) {
            EXPECT_EQ(host::store().getInt(c.key), before);
        }
        EXPECT_FALSE(active(flow().panelbox));

        setCoins(c.price);
        const int keys = profile().getkey(), boards = profile().getvan();
        (flow().*c.buy)();
        if (c.key) {
            EXPECT_EQ(profile().Getcoin(), 0);
            EXPECT_EQ(host::store().getInt(c.key), before + 1);
        } else {
            // The reward is stored with the payment: 500 or 1000 coins, 3 boards or a key.
            const int coins = profile().Getcoin();
            EXPECT_TRUE(coins == 500 || coins == 1000 || profile().getvan() == boards + 3 || profile().getkey() == keys + 1);
            EXPECT_NE(text(flow().yourrandumitembox), "");
            EXPECT_TRUE(active(flow().panelbox));
            flow().tabtoclosebox();
        }
    }
}

// The owned counts read "You have N" and "You haveN" when the shop opens, and
// "You have : N" after a purchase.
TEST_F(Shop, OwnedLabelsReadAsTheShopWritesThem) {
    setCoins(10000);
    flow().onpenshop();
    EXPECT_EQ(text(flow().counHoverboard), "You have 0");
    EXPECT_EQ(text(flow().showyouhaveHeadstar), "You have0");
    flow().ClicBuyHoverboardInShop();
    EXPECT_EQ(text(flow().counHoverboard), "You have : 1");
    flow().ClicBuyHesdstart();
    EXPECT_EQ(text(flow().showyouhaveHeadstar), "You have : 1");
    flow().CloseShop();
    flow().onpenshop();
    EXPECT_EQ(text(flow().counHoverboard), "You have 1");
    EXPECT_EQ(text(flow().showyouhaveHeadstar), "You have1");
    EXPECT_EQ(text(flow().txtcoininshop), "7700");
    EXPECT_EQ(text(flow().txtkeyinshop), "4");
}

TEST_F(Shop, TheEarnPageTellsWhetherTheLoginRewardWasGiven) {
    const struct {
        int given;
        const char* says;
    } cases[] = {{0, "Login to get coins"}, {1, "You got"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        host::store().setInt("alowgetcoin", c.given);
        flow().onpenshopEarm();
        EXPECT_EQ(text(flow().showtextog_facebook), c.says);
        EXPECT_TRUE(active(flow().panel_Earm_Coin));
        EXPECT_FALSE(active(flow().panel_main_shop));
        flow().onpenshop();
        EXPECT_TRUE(active(flow().panel_main_shop));
        EXPECT_FALSE(active(flow().panel_Earm_Coin));
    }
}

// A box bought in the shop closes back onto the shop, not onto the tally.
TEST_F(Shop, ABoughtBoxClosesBackToTheShop) {
    flow().onpenshop();
    flow().ClicBuyMysteryBox();
    ASSERT_TRUE(active(flow().panelbox));
    EXPECT_TRUE(flow().buyitemboxintheshop);
    flow().tabtoclosebox();
    frames(120);
    EXPECT_FALSE(active(flow().panelbox));
    EXPECT_TRUE(active(flow().shoppanel));
    EXPECT_FALSE(active(flow().panellost));
    EXPECT_FALSE(flow().buyitemboxintheshop);
    EXPECT_EQ(text(flow().txtcoininshop), std::to_string(profile().Getcoin()));
}

// Opening a card large closes the one opened before.
TEST_F(Shop, OneCardIsOpenLargeAtATime) {
    flow().onpenshop();
    auto flags = [](const UImanager::Object& card) {
        auto* a = card->getComponent<host::Animator>();
        return std::pair{a->getBool("open"), a->getBool("close")};
    };
    flow().ClicItemJetpack();
    EXPECT_EQ(flags(flow().imgjetpack), std::pair(true, false));
    flow().OpenBigMenuHeadstart();
    EXPECT_EQ(flags(flow().imgjetpack), std::pair(false, true));
    EXPECT_EQ(flags(flow().imgheadstart), std::pair(true, false));
}

// The menu's shop button opens the main page; the close button leaves it and
// the menu shows what was spent.
TEST_F(Shop, TheMenuButtonOpensTheShopAndClosingShowsTheSpending) {
    host::GameObject* button = game->scene().findAny("onpenshop");
    ASSERT_TRUE(button);
    button->getComponent<ui::Button>()->onClick();
    EXPECT_TRUE(active(flow().shoppanel));
    EXPECT_TRUE(active(flow().panel_main_shop));
    flow().BuyitemX2();
    flow().CloseShop();
    EXPECT_FALSE(active(flow().shoppanel));
    EXPECT_EQ(text(flow().showcoin), "500");
}

} // namespace
