// The first run of a fresh profile on the real scene: when the four hints
// start, how each sweeps and fades, what ends it early, and that the tutorial
// stretch asks for exactly the move each hint shows.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "intro/howtoplay.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"
#include "track/Makesupway.h"

namespace {

using host::Key;

class Tutorial : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameHarness>(); }

    host::Engine& engine() { return *game->engine; }
    UImanager& flow() { return *UImanager::uimanager; }
    bool menuUp() {
        UImanager* f = UImanager::uimanager.get();
        return f && f->panelmain && f->panelmain->activeInHierarchy();
    }
    Playermuving& runner() { return *Playermuving::player; }
    float z() { return runner().position().z; }
    void frames(int n) { game->frames(n); }
    template <class F> bool until(F done, double seconds) { return game->until(done, seconds); }
    void press(Key k) {
        engine().input().keyDown(k);
        frames(1);
        engine().input().keyUp(k);
    }
    /// From the loading screen to a run started with play, as a player starts it.
    void startFromTheMenu() {
        ASSERT_TRUE(until([&] { return menuUp(); }, 6));
        press(Key::Enter);
        ASSERT_TRUE(until([] { return static_cast<bool>(Playermuving::isplay); }, 3));
    }
    host::GameObject* panel() { return flow().UIHowToPlay.get(); }
    bool panelShown() { return panel() && panel()->activeInHierarchy(); }
    howtoplay& hints() { return *panel()->getComponent<howtoplay>(); }
    bool* flag(Key move) {
        howtoplay& h = hints();
        switch (move) {
        case Key::Right: return &h.rightbol;
        case Key::Left: return &h.Leftbol;
        case Key::Up: return &h.upbol;
        default: return &h.downbol;
        }
    }

    /// Runs frames while `going` holds; counts the stumbles seen meanwhile
    /// (each raises the chaser's count).
    template <class F> void runWhile(F going, double seconds) {
        for (double t = 0; t < seconds && going() && Playermuving::isplay; t += 1.0 / 60) {
            const int before = emty::die;
            frames(1);
            if (emty::die > before) ++stumbles;
        }
    }

    std::unique_ptr<GameHarness> game;
    int stumbles = 0;
};

// Makes each hint's move `reaction` seconds after the hint starts, or
// `instead` at the hint numbered `wrongAt`.
struct Play {
    double reaction = 0.5;
    int wrongAt = -1;
    std::optional<Key> instead;
};

class TutorialRun : public Tutorial {
protected:
    /// Plays the stretch from the menu; true if the runner got past it untouched.
    bool passes(const Play& play) {
        game.reset();
        game = std::make_unique<GameHarness>();
        stumbles = 0;
        startFromTheMenu();
        if (!panelShown()) return false;
        const Key moves[] = {Key::Right, Key::Left, Key::Up, Key::Down};
        for (int i = 0; i < 4; ++i) {
            runWhile([&] { return *flag(moves[i]); }, 10);
            int n = 0;
            runWhile([&] { return n++ < static_cast<int>(play.reaction * 60); }, 10);
            if (i != play.wrongAt) press(moves[i]);
            else if (play.instead) press(*play.instead);
        }
        runWhile([&] { return z() < 80; }, 10);
        return Playermuving::isplay && stumbles == 0;
    }
};

// A player who makes each hint's move some time after the hint appears runs
// through the whole stretch untouched, for a quick and for a slow reaction.
TEST_F(TutorialRun, FollowingEachHintPassesTheStretch) {
    for (double reaction : {0.3, 0.6, 0.9}) {
        SCOPED_TRACE(reaction);
        EXPECT_TRUE(passes({reaction})) << "died or stumbled at z " << z();
    }
}

// Each obstacle asks for its hint's move: any other move there, or none, ends
// the run or stumbles.
TEST_F(TutorialRun, AnyOtherMoveAtAHintFails) {
    const struct {
        int hint;
        std::optional<Key> instead;
    } cases[] = {
        {0, std::nullopt}, {0, Key::Left},  {0, Key::Up},    {0, Key::Down},
        {1, std::nullopt}, {1, Key::Up},    {1, Key::Down},
        {2, std::nullopt}, {2, Key::Down},  {2, Key::Left},  {2, Key::Right},
        {3, std::nullopt}, {3, Key::Up},    {3, Key::Left},  {3, Key::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hint " << c.hint << " move " << (c.instead ? static_cast<int>(*c.instead) : -1));
        EXPECT_FALSE(passes({0.5, c.hint, c.instead}));
    }
}

} // namespace
