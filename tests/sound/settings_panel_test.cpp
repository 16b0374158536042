// The settings panel on the real scene: the sound toggle and its label, what a
// toggle does to the music and the effects, opening and closing it from the
// menu, the pause panel and F2, and the volume sliders.
#include <gtest/gtest.h>

#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "runner/Playermuving.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "support/GameHarness.h"

namespace {

// Each test builds its own GameHarness and begins on the loaded menu. The running, speed and pause
// values are statics that outlive a harness, so they must be put back by hand between tests.
class Settings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(toMenu()); }
    // Runs while the harness member is still alive. A test that ends in a run or on the pause
    // panel would otherwise hand isplay or ispause to the next test, which expects a menu at rest.
    void TearDown() override {
        Playermuving::isplay = false;
        Playermuving::speedmuving = 15;
        inthepanelpause::ispause = false;
        game.engine->time().setTimeScale(1);
    }
    // Waits for loading to end. The null check comes first because the manager may not exist yet
    // in the early frames. A false result means the limit ran out, so callers assert on it. It
    // serves again after a scene reload.
    bool toMenu() {
        return game.until([] { return UImanager::uimanager && !UImanager::uimanager->paneloading->activeSelf(); }, 7);
    }
    UImanager& flow() { return *UImanager::uimanager; }
    // Throws instead of returning null, so a misspelt or removed object fails the test with its
    // name and the helpers below can dereference the result. Hidden objects must be found too,
    // since shown() is asked about closed panels.
    host::GameObject& object(const char* name) {
        host::GameObject* o = game.scene().findAny(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    // Takes the parents into account: a panel that is itself active under a hidden parent counts
    // as not shown.
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    // Calls the click handler directly, with no pointer or hit test, so a button on a closed
    // screen can be pressed as well.
    void press(const char* name) { object(name).getComponent<ui::Button>()->onClick(); }
    // The frame after each change lets the game see the press and the release separately. Without
    // the release, a second call with the same key would not be a new press.
    void key(host::Key k) {
        game.engine->input().keyDown(k);
        game.frames(1);
        game.engine->input().keyUp(k);
        game.frames(1);
    }
    host::SoundPlayer& player(const char* name) { return *object(name).getComponent<host::SoundPlayer>(); }
    int stored() { return game.engine->store().getInt("setting"); }
    const std::string& label() { return flow().showsown->text; }
    bool offMark() { return flow().notshowsound->activeSelf(); }
    ui::Slider& slider(const char* name) { return *object(name).getComponent<ui::Slider>(); }
    GameHarness game;
};

TEST_F(Settings, TheToggleFlipsTheStoredSettingAndTheMusicAndTheLabelFollow) {
    press("cliconthesetting");
    ASSERT_TRUE(shown("showsetting"));
    EXPECT_EQ(label(), "Sound On");
    EXPECT_FALSE(offMark());
    EXPECT_STREQ(Soundmanager::soundmanager->musicState(), "playing") << "the music plays from the end of loading";

    // The siren is started before the toggle, so the check below shows that turning sound off
    // stops an effect already sounding. The swipe afterwards shows that no new one starts.
    Soundmanager::soundmanager->PlayPoliceSound();
    press("changesound");
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(label(), "Sound OFF");
    EXPECT_TRUE(offMark());
    EXPECT_STREQ(Soundmanager::soundmanager->musicState(), "paused");
    EXPECT_FALSE(player("police").isPlaying()) << "off silences a siren that was sounding";
    Soundmanager::soundmanager->PlaySwipe();
    EXPECT_FALSE(player("slide").isPlaying());

    press("changesound");
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(label(), "Sound On");
    EXPECT_FALSE(offMark());
    EXPECT_STREQ(Soundmanager::soundmanager->musicState(), "playing") << "on in the menu starts the music at once";
}

TEST_F(Settings, InterfaceButtonsClickOnlyWhileSoundIsOn) {
    press("cliconthesetting");
    EXPECT_EQ(player("Uiclick").plays(), 1);
    press("musicup");
    EXPECT_EQ(player("Uiclick").plays(), 2);
    // Written straight to the store, past the toggle, so the next press stays silent only if the
    // click goes by the stored value at that moment. The count therefore stays at 2.
    game.engine->store().setInt("setting", 0);
    press("closeonthesetting");
    EXPECT_EQ(player("Uiclick").plays(), 2);
}

// Not only the captioned buttons: the shop's cards, the mystery box itself,
// the notice over the revive offer and the new-best screen's tap click too.
TEST_F(Settings, EveryKindOfTapOnTheInterfaceClicks) {
    for (const char* name : {"cliconthesetting", "imgjetpack", "imgX2Coin", "imgHoverboard", "imgheadstart", "tabtothebox",
                             "Hidenotinnapkey", "tabtabcontinued"}) {
        // Read afresh for each name, so every button must add exactly one click of its own,
        // whatever the earlier ones added.
        const int before = player("Uiclick").plays();
        press(name);
        EXPECT_EQ(player("Uiclick").plays(), before + 1) << name;
    }
}

TEST_F(Settings, SoundOffStaysOffAfterARestart) {
    press("cliconthesetting");
    press("changesound");
    // Reloading the scene stands for the restart; the store is kept, and with it the 0. The extra
    // frames after loading give music that wrongly started time to show.
    game.engine->loadScene("mainlv");
    ASSERT_TRUE(toMenu());
    game.frames(30);
    EXPECT_EQ(stored(), 0);
    EXPECT_STREQ(Soundmanager::soundmanager->musicState(), "paused");
    press("cliconthesetting");
    EXPECT_EQ(label(), "Sound OFF");
    EXPECT_TRUE(offMark());
}

TEST_F(Settings, AStoredValueOtherThanOnOrOffIsLeftAloneAndLeavesTheLabel) {
    press("cliconthesetting");
    game.engine->store().setInt("setting", 2);
    // A marker no real label uses: if either button or LoadDataSound wrote the label for the value
    // 2, it would be replaced.
    flow().showsown->text = "was";
    for (const char* op : {"changesound", "closeonthesetting"}) press(op);
    flow().LoadDataSound();
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(label(), "was");
    EXPECT_STREQ(Soundmanager::soundmanager->musicState(), "paused") << "2 plays nothing";
}

TEST_F(Settings, OpeningAsksForAnAdvertAndClosingFromThePauseClosesItsView) {
    // Compared as a difference, so requests made before this test's press do not matter.
    const int adverts = host::services().adverts().requests().interstitial;
    press("cliconthesetting");
    EXPECT_EQ(host::services().adverts().requests().interstitial, adverts + 1);
    press("closeonthesetting");
    EXPECT_FALSE(shown("showsetting"));
    EXPECT_TRUE(shown("panelmain")) << "closed over the menu, the menu stays";

    press("btnplay");
    // Pausing waits until the run is really moving; pressing play alone does not mean it has
    // begun.
    ASSERT_TRUE(game.until([] { return Playermuving::isplay && Playermuving::speedmuving > 10; }, 4));
    inthepanelpause::pauses->pause();
    press("OnenMenuSetting");
    EXPECT_TRUE(shown("showsetting"));
    EXPECT_TRUE(inthepanelpause::ispause);
    EXPECT_EQ(label(), "Sound On") << "the label is written whoever opens the panel";
    press("closeonthesetting");
    EXPECT_FALSE(shown("panelmain"));
    // Closing clears the pause flag although the pause panel is showing again, so the flag and the
    // panel are not one state.
    EXPECT_FALSE(inthepanelpause::ispause);
    EXPECT_TRUE(shown("panelpause")) << "back on the pause panel";
}

TEST_F(Settings, F2OpensAndClosesTheSettingsOnTheMenuAndThePauseButNotInARun) {
    key(host::Key::Settings);
    EXPECT_TRUE(shown("showsetting"));
    key(host::Key::Settings);
    EXPECT_FALSE(shown("showsetting"));

    press("btnplay");
    ASSERT_TRUE(game.until([] { return Playermuving::isplay && Playermuving::speedmuving > 10; }, 4));
    // The same key is tried in the run and then after pausing, so only the pause can account for
    // the different result.
    key(host::Key::Settings);
    EXPECT_FALSE(shown("showsetting")) << "a run goes on";
    inthepanelpause::pauses->pause();
    key(host::Key::Settings);
    EXPECT_TRUE(shown("showsetting"));
    key(host::Key::Settings);
    EXPECT_FALSE(shown("showsetting"));
    EXPECT_TRUE(shown("panelpause"));
}

TEST_F(Settings, TheSlidersShowTheStoredVolumesAndStoreWhatThePlayerSets) {
    // Stored before the panel opens, because the sliders are checked for the values they pick up
    // on opening. Effects start at 5, less than one step of 10, to reach the lower limit.
    game.engine->store().setInt("volumemusic", 40);
    game.engine->store().setInt("volumeeffects", 5);
    press("cliconthesetting");
    game.frames(1);
    EXPECT_EQ(slider("slidermusic").value(), 40);
    EXPECT_EQ(object("musicpercent").getComponent<ui::Text>()->text, "40%");

    const struct {
        const char* button;
        const char* key;
        int want;
    } steps[] = {
        {"musicup", "volumemusic", 50},     {"musicdown", "volumemusic", 40},
        {"effectsdown", "volumeeffects", 0}, {"effectsdown", "volumeeffects", 0},  // no lower than silent
    };
    // The steps share one store and depend on their order: music goes 40, 50, 40; effects go from
    // 5 to 0, not -5, and a further press leaves 0.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        press(s.button);
        EXPECT_EQ(game.engine->store().getInt(s.key), s.want);
    }
    // The stored percent reaches the mixer as a fraction, 40 as 0.4.
    EXPECT_FLOAT_EQ(game.engine->audio().volume(host::SoundGroup::Music), 0.4f);
    EXPECT_EQ(game.engine->audio().volume(host::SoundGroup::Effects), 0);

    // No frame runs before the checks, so setting the slider must store the value and rewrite the
    // caption at once. The fraction is dropped: 73.4 is kept as 73.
    slider("slidereffects").setValue(73.4f);  // a drag
    EXPECT_EQ(game.engine->store().getInt("volumeeffects"), 73);
    EXPECT_EQ(object("effectspercent").getComponent<ui::Text>()->text, "73%");
    EXPECT_EQ(game.engine->store().getInt("setting"), 1) << "the volumes leave the sound setting alone";
}

} // namespace
