// The tutorial's hints on the real interface with the runner put where a test
// wants it: where each hint starts, where it ends and how it fades, what ends
// one early, and what a lost run or a profile past the tutorial does.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/UImanager.h"
#include "intro/howtoplay.h"
#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"
#include "track/Makesupway.h"

namespace {

using host::vec2;

// An odd screen size: the hints halve it as whole numbers.
constexpr vec2 kScreen{1281, 721};

class Hints : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine->input().screenSize = kScreen;
        // No obstacles: the runner is put at each distance by hand.
        if (host::GameObject* track = game.scene().findAny("Makesupway")) track->setActive(false);
        ASSERT_TRUE(game.until([] { return UImanager::uimanager && UImanager::uimanager->panelmain &&
                                           UImanager::uimanager->panelmain->activeInHierarchy(); },
                               6));
        Makesupway::isnewgame = true;
        game.startRun(0);
        game.engine->time().setTimeScale(0.6f);
        UImanager::uimanager->panelcoin->setActive(true);  // the HUD the panel lies on
        panel().setActive(true);
        game.frames(1);
    }
    host::GameObject& panel() { return *UImanager::uimanager->UIHowToPlay; }
    howtoplay& hints() { return *panel().getComponent<howtoplay>(); }
    void putAt(float z) {
        Playermuving& r = *Playermuving::player;
        r.setPosition(host::vec3(0, r.position().y, z));
    }
    vec2 at() { return hints().hintPosition(); }
    void expectAt(vec2 p) {
        EXPECT_NEAR(at().x, p.x, 0.05f);
        EXPECT_NEAR(at().y, p.y, 0.05f);
    }
    GameHarness game;
};

// Each hint starts at its edge of the screen, turned to its move, travels its
// whole way and ends at its alpha; the down hint then ends the slow motion
// and the panel.
TEST_F(Hints, EachRunsFromItsStartToItsEnd) {
    const struct {
        const char* hint;
        float z;
        vec2 start;
        float angle;
        vec2 travel;
        float endAlpha;
    } cases[] = {
        {"right", 8, {0, 360}, 0, {1400, 0}, 0.3f},
        {"left", 28.5f, {1281, 360}, 180, {-1400, 0}, 0.3f},
        {"up", 40.5f, {640, 0}, 90, {0, 2000}, 0},
        {"down", 55.5f, {640, 721}, -90, {0, -2000}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        putAt(c.z);
        game.frames(1);
        expectAt(c.start);
        EXPECT_FLOAT_EQ(hints().hintAngle(), c.angle);
        game.frames(200);
        expectAt(c.start + c.travel);
        EXPECT_NEAR(hints().hintAlpha(), c.endAlpha, 1e-4f);
    }
    EXPECT_FLOAT_EQ(game.engine->time().timeScale(), 0.8f);
    EXPECT_FALSE(panel().activeSelf());
}

// A hint waits for the runner to be past its distance, not at it.
TEST_F(Hints, StartOnlyPastTheirDistance) {
    const struct {
        float z;
        bool right, left, up, down;  // still pending
    } cases[] = {
        {7.89f, true, true, true, true}, {7.9f, false, true, true, true}, {28, false, true, true, true},
        {28.01f, false, false, true, true}, {40, false, false, true, true}, {55, false, false, false, true},
        {55.01f, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        putAt(c.z);
        game.frames(1);
        EXPECT_EQ(hints().rightbol, c.right);
        EXPECT_EQ(hints().Leftbol, c.left);
        EXPECT_EQ(hints().upbol, c.up);
        EXPECT_EQ(hints().downbol, c.down);
    }
}

// The next hint cuts the one before short at once: the right hint running when
// the runner passes 28 leaves the image where the left hint puts it.
TEST_F(Hints, TheNextHintEndsTheOneBefore) {
    const struct {
        const char* cut;
        float from, to;
        vec2 next;
        float angle;
    } cases[] = {
        {"right", 8, 28.5f, {1281, 360}, 180},
        {"left", 28.5f, 40.5f, {640, 0}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        putAt(c.from);
        game.frames(10);
        putAt(c.to);
        game.frames(1);
        expectAt(c.next);
        EXPECT_FLOAT_EQ(hints().hintAngle(), c.angle);
        EXPECT_FLOAT_EQ(hints().hintAlpha(), 1);
        // From here only the new hint moves it, a step a frame.
        game.frames(3);
        const vec2 step = at() - c.next;
        EXPECT_NEAR(std::abs(step.x) + std::abs(step.y), 40, 0.1f);
    }
}

// A run that stops during a hint takes the panel off at once and leaves the
// tutorial's time scale alone; the hints already shown never come back.
TEST_F(Hints, ALostRunTakesThePanelOffAndNoHintShowsTwice) {
    putAt(8);
    game.frames(5);
    Playermuving::isplay = false;
    game.frames(1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_FLOAT_EQ(game.engine->time().timeScale(), 0.6f);

    // Shown again in the same scene, the component only has the hints left
    // that never started.
    const vec2 left = at();
    Playermuving::isplay = true;
    panel().setActive(true);
    putAt(20);
    game.frames(30);
    expectAt(left);
    EXPECT_FALSE(hints().rightbol);
    EXPECT_TRUE(hints().Leftbol);
}

// A profile past the tutorial gets no panel and the ordinary pace.
TEST(HintsAfterTheTutorial, NeverShow) {
    GameHarness game;
    game.engine->store().setInt("hd", 1);
    ASSERT_TRUE(game.until([] { return UImanager::uimanager && UImanager::uimanager->panelmain &&
                                       UImanager::uimanager->panelmain->activeInHierarchy(); },
                           6));
    UImanager::uimanager->play();
    bool shown = false, started = false;
    for (int i = 0; i < 240; ++i) {
        game.frames(1);
        shown = shown || UImanager::uimanager->UIHowToPlay->activeInHierarchy();
        started = started || Playermuving::isplay;
    }
    EXPECT_TRUE(started);
    EXPECT_FALSE(Makesupway::isnewgame);
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(game.engine->time().timeScale(), 0.8f);
}

} // namespace
