// The whole game on the headless host, played as a player would: a hoverboard
// switched on by a double tap takes the first crash of the run.
#include <gtest/gtest.h>

#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "support/GameHarness.h"

namespace {

TEST(HoverboardRun, ADoubleTappedBoardAbsorbsOneCrash) {
    GameHarness game;
    host::store().setInt("hd", 1);  // past the tutorial
    game.until([] { return false; }, 5);
    host::Input& in = game.engine->input();
    in.keyDown(host::Key::Enter);
    game.frames(1);
    in.keyUp(host::Key::Enter);
    ASSERT_TRUE(game.until([] { return Playermuving::isplay; }, 2));
    game.until([] { return false; }, 0.5);

    managerdata& profile = *managerdata::manager;
    profile.savevan(1 - profile.getvan());
    for (int i = 0; i < 2; ++i) {
        in.pointerDown({600, 300});
        game.frames(1);
        in.pointerUp({600, 300});
        game.frames(4);
    }
    ASSERT_TRUE(game.until([] { return Manageritem::van; }, 0.5)) << "the double tap starts a ride";
    EXPECT_EQ(profile.getvan(), 0);

    UImanager& flow = *UImanager::uimanager;
    ASSERT_TRUE(game.until([] { return !Playermuving::isplay; }, 10)) << "a crash";
    EXPECT_EQ(flow.checkthedie, 0);
    ASSERT_TRUE(game.until([] { return Playermuving::isplay; }, 1)) << "the run goes on";
    ASSERT_TRUE(game.until([] { return !Manageritem::van; }, 2)) << "the board is spent";

    ASSERT_TRUE(game.until([] { return !Playermuving::isplay; }, 30)) << "the next crash";
    EXPECT_EQ(flow.checkthedie, 1);
}

} // namespace
