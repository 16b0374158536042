/*
 * Checks that the controls card opens with the menu on a new profile, and that starting play or
 * opening a panel closes it and stores 1 under its key.
 */
#include <gtest/gtest.h>

#include "flow/UImanager.h"
#include "settings/ControlsIntro.h"
#include "support/GameHarness.h"

namespace {

struct ControlsCard : ::testing::Test {
    bool open() { return ControlsIntro::intro && ControlsIntro::intro->open(); }
    /// The loading screen, then the menu.
    void toTheMenu() {
        // The pointers are tested in order because the manager and its panel may not exist in the
        // first frames.
        ASSERT_TRUE(game.until([] { return UImanager::uimanager && UImanager::uimanager->panelmain &&
                                           UImanager::uimanager->panelmain->activeInHierarchy(); }, 7));
        game.frames(2);
    }
    GameHarness game;
};

TEST_F(ControlsCard, AFreshProfileSeesItOnceAndPlayPutsItAwayForGood) {
    toTheMenu();
    EXPECT_TRUE(open());
    UImanager::uimanager->play();
    game.frames(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(game.engine->store().getInt(ControlsIntro::kStoreKey), 1);

    // Home: the scene loads again, and the menu comes without the card.
    game.engine->loadScene("mainlv");
    toTheMenu();
    // Sixty more frames give a late card time to open before its absence is checked.
    game.frames(60);
    EXPECT_FALSE(open());
}

TEST_F(ControlsCard, APanelOverTheMenuTakesItAwayAndItStaysAway) {
    toTheMenu();
    ASSERT_TRUE(open());
    UImanager::uimanager->cliconthesetting();
    game.frames(1);
    EXPECT_FALSE(open());
    UImanager::uimanager->closeonthesetting();
    game.frames(10);
    EXPECT_FALSE(open());
    EXPECT_EQ(game.engine->store().getInt(ControlsIntro::kStoreKey), 1);
}

} // namespace
