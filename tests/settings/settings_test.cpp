/*
 * Drives a running game through the settings and checks both ends: the number kept in the store,
 * and the effect on the window, HUD, camera, obstacle marks and sound. Values go in either through
 * GameSettings, which must act at once, or straight into the store, which a later read or scene
 * load must pick up. Effects that play out over time are sampled frame by frame, and most switches
 * are also turned back to show that the normal state returns.
 */
#include <gtest/gtest.h>

#include "boost/Slideraxspeed.h"
#include "cameras/Camerafolow.h"
#include "flow/UImanager.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "settings/ColourMark.h"
#include "settings/GameSettings.h"
#include "track/Makesupway.h"
#include "support/GameHarness.h"

namespace {

using Setting = GameSettings::Setting;

// A new harness is built for each test, so changes made by one test do not reach the next through
// this fixture. The accessors go through the engine or a static pointer at every call instead of
// caching, so they follow a scene load made inside a test.
struct Settings : ::testing::Test {
    Settings() {
        // Echo is off because damaged values are logged on purpose; the lines can still be
        // collected with take().
        game.engine->log().echo = false;
        game.frames(2);
    }
    host::Store& store() { return game.engine->store(); }
    GameSettings& settings() { return *GameSettings::settings; }
    host::DisplaySettings& display() { return *settings().display; }
    // Finds a scene object by name and returns its component of type T. The name must exist and
    // the object must carry a T, since the result is dereferenced.
    template <class T> T& named(const char* name) {
        host::GameObject* o = game.scene().findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    GameHarness game;
};

TEST_F(Settings, ADamagedOrUnknownValueReadsAsItsDefaultWithOneLogLine) {
    // A row with text stores a string under the key and its number is ignored; otherwise the
    // number is stored. A null logged means the value is valid and must be read silently, as 70 is
    // for the render scale, while 49 falls just below the range and gives 100.
    const struct { Setting setting; const char* key; int number; const char* text; int expected; const char* logged; } cases[] = {
        {Setting::RenderScale, "renderscale", 70, nullptr, 70, nullptr},
        {Setting::RenderScale, "renderscale", 49, nullptr, 100, "renderscale holds 49, not a value from 50 to 100; using 100"},
        {Setting::RenderScale, "renderscale", 0, "big", 100, "renderscale holds 'big', not a value from 50 to 100"},
        {Setting::Vsync, "vsync", 2, nullptr, 1, "vsync holds 2, not a value from 0 to 1; using 1"},
        {Setting::Shadows, "shadows", -1, nullptr, 1, "shadows holds -1"},
        {Setting::ReducedMotion, "reducedmotion", 0, "yes", 0, "reducedmotion holds 'yes'"},
        {Setting::ColourSafe, "colourblind", 1, nullptr, 1, nullptr},
        {Setting::LargeHud, "largehud", 7, nullptr, 0, "largehud holds 7"},
    };
    for (const auto& c : cases) {
        if (c.text) store().setString(c.key, c.text);
        else store().setInt(c.key, c.number);
        // Empties the log so that the lines taken below come from the two reads alone.
        game.engine->log().take();
        EXPECT_EQ(GameSettings::get(c.setting), c.expected) << c.key;
        // The second read must find the repaired value: if the default were not written back, this
        // would log a second line.
        EXPECT_EQ(GameSettings::get(c.setting), c.expected) << c.key;
        const auto lines = game.engine->log().take();
        if (!c.logged) {
            EXPECT_TRUE(lines.empty()) << c.key;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.key << ": said once, then the default is what is stored";
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_EQ(store().getInt(c.key), c.expected) << c.key;
    }
    // Missing keys read as their defaults, quietly.
    store().deleteKey("renderscale");
    // The last render scale row left 100 in the store, so the key is deleted to reach the case
    // where nothing is stored.
    EXPECT_EQ(GameSettings::get(Setting::RenderScale), 100);
    EXPECT_TRUE(game.engine->log().take().empty());
}

TEST_F(Settings, ADisplaySettingIsStoredAndReachesTheWindowsSettingsAtOnce) {
    settings().set(Setting::Vsync, 0);
    settings().set(Setting::Shadows, 0);
    // One step is ten percentage points: from the default 100, three steps down give 70, held as
    // 0.7 in the display settings. Ten more down would reach -30 and stop at 50; ten up from there
    // would reach 150 and stop at 100.
    settings().stepRenderScale(-3);
    EXPECT_FALSE(display().vsync);
    EXPECT_FALSE(display().shadows);
    EXPECT_FLOAT_EQ(display().renderScale, 0.7f);
    EXPECT_EQ(store().getInt("vsync"), 0);
    EXPECT_EQ(store().getInt("renderscale"), 70);
    // The scale stays within 50 and 100 percent.
    settings().stepRenderScale(-10);
    EXPECT_EQ(store().getInt("renderscale"), 50);
    settings().stepRenderScale(10);
    EXPECT_EQ(store().getInt("renderscale"), 100);
    EXPECT_FLOAT_EQ(display().renderScale, 1.0f);

    settings().toggle(Setting::Fullscreen);
    EXPECT_TRUE(display().fullscreen);
    EXPECT_EQ(store().getInt("windowfullscreen"), 1);
    EXPECT_TRUE(game.engine->probes().get("settings.fullscreen").asBool());
}

TEST_F(Settings, AStoredSettingIsWhatTheNextStartShows) {
    store().setInt("shadows", 0);
    store().setInt("renderscale", 60);
    store().setInt("windowfullscreen", 1);
    // The values above bypass GameSettings, so only loading the scene again can carry them to the
    // display settings.
    game.engine->loadScene("mainlv");
    game.frames(2);
    EXPECT_FALSE(display().shadows);
    EXPECT_FLOAT_EQ(display().renderScale, 0.6f);
    EXPECT_TRUE(display().fullscreen);
}

TEST_F(Settings, LargerHudTextScalesTheHudAndComesBackExactly) {
    auto& score = named<ui::Text>("cointxt");
    auto& card = named<ui::RectTransform>("scorecard");
    // The original sizes are copied before the switch, because score and card are references whose
    // values change in place.
    const float size = score.fontSize;
    const ui::vec2 rect = card.sizeDelta, at = card.anchoredPosition;
    settings().set(Setting::LargeHud, 1);
    EXPECT_GT(score.fontSize, size * 1.2f);
    EXPECT_GT(card.sizeDelta.x, rect.x * 1.2f);
    EXPECT_FLOAT_EQ(card.sizeDelta.x / rect.x, score.fontSize / size) << "the card grows with its text";
    EXPECT_EQ(card.anchorMin, ui::vec2(0, 1)) << "still anchored to its corner";
    settings().set(Setting::LargeHud, 0);
    // Exact equality is intended: going back must restore the original values, with no rounding
    // left over from scaling up and down.
    EXPECT_EQ(score.fontSize, size);
    EXPECT_EQ(card.sizeDelta, rect);
    EXPECT_EQ(card.anchoredPosition, at);
}

TEST_F(Settings, ReducedMotionKeepsTheCameraBodyStillThroughAShakeAndAFlightDrop) {
    Camerafolow& body = *Camerafolow::camfolowplayer;
    // Full motion runs first and proves that the two effects do move the body; without it, the
    // zero expected under reduced motion could pass on effects that never ran.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        settings().set(Setting::ReducedMotion, reduced ? 1 : 0);
        game.frames(120);  // the last drop's lock is over
        // Outside a run the body rides on the camera point: a shake or a drop shows in its place there.
        const host::vec3 before = body.transform().localPosition();
        float most = 0;
        body.startTask(body.Effect());
        body.startTask(body.dowcamwenFly());
        // The largest distance over 30 frames is kept, since a shake may pass through its starting
        // place at any single frame.
        for (int i = 0; i < 30; ++i) {
            most = std::max(most, glm::distance(body.transform().localPosition(), before));
            game.frames(1);
        }
        if (reduced) EXPECT_EQ(most, 0.0f);
        else EXPECT_GT(most, 0.1f);
    }
}

TEST_F(Settings, TheColourSafeMarksFollowTheSettingOnEveryObstacleAndEveryNewClone) {
    // Returns how many marks are drawn and how many exist. A ColourMark without a mark object
    // counts only in the second number, so the equality below also fails if one is missing.
    auto shownMarks = [] {
        int on = 0, all = 0;
        for (ColourMark* m : ColourMark::all()) {
            ++all;
            on += m->mark && m->mark->enabled();
        }
        return std::pair{on, all};
    };
    game.frames(30);  // the patterns are cloned row by row
    EXPECT_EQ(shownMarks().first, 0);
    EXPECT_GT(shownMarks().second, 20) << "the trains and barriers of the patterns carry marks";
    settings().set(Setting::ColourSafe, 1);
    EXPECT_EQ(shownMarks().first, shownMarks().second);

    // Every obstacle that can end a run or bump carries one, and a clone made now shows it.
    Makesupway& m = *Makesupway::makemap.get();
    for (host::Template* t : {&m.makeemtyshipdie1, &m.makeemtyshipdie2, &m.makeemtyshipdiemuving, &m.makeembars_smore,
                              &m.makeembars_big, &m.makeembars_biger}) {
        // Cloned while the setting is already on, far behind the start at z -500, so the mark must
        // come up lit without another call to set.
        host::GameObject& o = game.scene().instantiate(*t, host::vec3(0, 0, -500), host::quat(1, 0, 0, 0));
        auto marks = o.getComponentsInChildren<ColourMark>(true);
        ASSERT_EQ(marks.size(), 1u) << o.name;
        ASSERT_TRUE(marks[0]->mark) << o.name;
        EXPECT_TRUE(marks[0]->mark->enabled()) << o.name;
        EXPECT_TRUE(marks[0]->mark->gameObject().transform().isChildOf(o.transform())) << o.name << ": its own mark, not the template's";
    }
    settings().set(Setting::ColourSafe, 0);
    EXPECT_EQ(shownMarks().first, 0);
}

TEST_F(Settings, ReducedMotionHoldsTheViewStillThroughADashWhileTheBallsHumRisesAndFalls) {
    settings().set(Setting::ReducedMotion, 1);
    game.startRun(15);
    Playermuving& p = *Playermuving::player;
    // Without gravity the runner stays at height 12 and does not sink back to the track during the
    // long dash.
    p.rb->setUseGravity(false);
    p.setPosition(host::vec3(0, 12, p.position().z));
    UImanager::coinforuplv = 1 << 30;
    Slideraxspeed& meter = *Slideraxspeed::instance;
    host::SoundPlayer& hum = *meter.effctpaler->getComponent<host::SoundPlayer>();
    const float pitch = hum.pitch();
    // The meter is filled by 201 calls before the dash is asked for, and again before the second
    // dash further down.
    for (int i = 0; i < 201; ++i) meter.Getvalue();
    meter.ClicToMaxSpeed();
    float widest = 0;
    // Twelve seconds at 60 frames a second, enough for the whole dash. The view is sampled before
    // each frame, and the hum is checked once, after 85 frames or about 1.4 s, when it has risen
    // by 2.5.
    for (int i = 0; i < 60 * 12; ++i) {
        widest = std::max(widest, host::Camera::main()->fieldOfView);
        game.frames(1);
        if (i == 84) { EXPECT_NEAR(hum.pitch(), pitch + 2.5f, 1e-4f); }
    }
    // The dash must be over here, or the pitch check below would catch the hum before it has come
    // back down.
    ASSERT_FALSE(Slideraxspeed::IntheuseingItem);
    EXPECT_EQ(widest, Slideraxspeed::kRestFov);
    EXPECT_NEAR(hum.pitch(), pitch, 1e-4f);

    // Switched off before the next dash: the view widens and comes back as before.
    settings().set(Setting::ReducedMotion, 0);
    for (int i = 0; i < 201; ++i) meter.Getvalue();
    meter.ClicToMaxSpeed();
    game.frames(84);
    // The same point in the dash as the hum check above, give or take a frame: with full motion
    // the view is at its widest, and 11 s later it is back at rest.
    EXPECT_EQ(host::Camera::main()->fieldOfView, Slideraxspeed::kWideFov);
    game.frames(60 * 11);
    EXPECT_EQ(host::Camera::main()->fieldOfView, Slideraxspeed::kRestFov);
}

} // namespace
