/*
 * Binds new controls in one engine, saves them to a profile on disk, then starts a second engine
 * on the same profile and checks that they came back. The runner is then steered by key name
 * through the loaded bindings, not by direct game input.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/Bindings.h"
#include "runner/Playermuving.h"
#include "store/TempDir.h"

namespace {

std::unique_ptr<host::Engine> game(const TempDir& dir) {
    app::GameConfig c;
    c.profilePath = dir / "profile.sqlite";
    return app::makeGame(c);
}

// The frame between press and release lets the game see the key down; an unknown name would
// dereference an empty result.
void tapKey(host::Engine& e, const char* name) {
    const int code = *host::keyCode(name);
    e.bindings().press(host::Device::Keyboard, code, e.input());
    e.frame(1.0 / 60);
    e.bindings().release(host::Device::Keyboard, code, e.input());
}

} // namespace

TEST(KeyBindings, ARemapOutlivesARestartAndMovesTheRunner) {
    TempDir dir;
    {
        auto e = game(dir);
        ASSERT_TRUE(e->bindings().bind(host::Key::Left, host::Device::Keyboard, *host::keyCode("J")).bound);
        ASSERT_TRUE(e->bindings().bind(host::Key::Dash, host::Device::Gamepad, static_cast<int>(host::PadTrigger::Right)).bound);
        e->bindings().save(e->store());
    }
    auto e = game(dir);
    EXPECT_EQ(e->bindings().describe(host::Key::Left, host::Device::Keyboard), "J");
    EXPECT_EQ(e->bindings().describe(host::Key::Dash, host::Device::Gamepad), "RT");
    // The message is evaluated only on failure, so front() never meets an empty log.
    EXPECT_TRUE(e->log().lines().empty()) << e->log().lines().front();
    for (int i = 0; i < 360; ++i) e->frame(1.0 / 60);  // loading, then the menu
    Playermuving::player->intheplaysceenmain();
    Playermuving::isplay = true;
    Playermuving::speedmuving = 15;
    e->frame(1.0 / 60);

    // Without this check, J merely added beside the old key would pass too.
    tapKey(*e, "Left");  // no longer Left
    for (int i = 0; i < 30; ++i) e->frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Playermuving::player->position().x, 0.0f);
    tapKey(*e, "J");
    for (int i = 0; i < 30; ++i) e->frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Playermuving::player->position().x, -2.5f);
}
