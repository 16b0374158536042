/*
 * Raises every power-up flag and checks which ones survive two events: creating the Manageritem
 * object and DeleteAllItemWendie. In both, only box may stay up.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"

namespace {
// Box is raised as well, so a clear that reached too far would show.
void setAll(bool on) {
    Manageritem::giay = Manageritem::x2coin = Manageritem::hutcoin = Manageritem::baycoin = on;
    Manageritem::van = Manageritem::baylongcoin = Manageritem::box = Manageritem::usingbayitembuy = on;
}
void expectAllButBoxClear() {
    EXPECT_FALSE(Manageritem::giay);
    EXPECT_FALSE(Manageritem::x2coin);
    EXPECT_FALSE(Manageritem::hutcoin);
    EXPECT_FALSE(Manageritem::baycoin);
    EXPECT_FALSE(Manageritem::van);
    EXPECT_FALSE(Manageritem::baylongcoin);
    EXPECT_FALSE(Manageritem::usingbayitembuy);
    EXPECT_TRUE(Manageritem::box) << "a mystery box picked up before must still open";
}
} // namespace

TEST(Manageritem, CreationClearsEveryFlagButBoxAndStartPublishesTheInstance) {
    ProfileFixture f;
    setAll(true);
    // Drops an instance left by an earlier test, which would hide when the new one is published.
    Manageritem::mngitem = nullptr;
    f.load();
    expectAllButBoxClear();
    EXPECT_FALSE(Manageritem::mngitem) << "set on start, not on creation";
    f.engine.frame(1.0 / 60);
    ASSERT_TRUE(Manageritem::mngitem);
    EXPECT_EQ(Manageritem::mngitem->gameObject().name, "Manageritem");
    // The flags outlive the fixture, so later tests need them down.
    setAll(false);
}

TEST(Manageritem, TheReviveOfferClearsEveryFlagButBox) {
    ProfileFixture f;
    f.load();
    f.engine.frame(1.0 / 60);
    setAll(true);
    Manageritem::mngitem->DeleteAllItemWendie();
    expectAllButBoxClear();
    setAll(false);
}
