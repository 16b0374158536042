// The sound manager on the real scene: which player each request starts, the
// stored setting's gate, the music's pause and resume, and the coin pitch.
#include <gtest/gtest.h>

#include "platform/audio/SoundPlayer.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "support/GameHarness.h"

namespace {

// Calls the sound manager's methods directly and reads the outcome from the players on its child
// objects. Most tests first write the stored setting through managerdata: 1 lets the gated sounds
// start, 0 and 2 do not, while Pause and PlayOnCoin work regardless. The coin pitch is a static
// that survives from test to test, so SetUp resets it before the scene's first frames. Those
// frames must run before the manager is used, because its static pointer is checked only after
// them.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        Soundmanager::pitchsound = 0.75f;
        game.frames(2);
        ASSERT_TRUE(Soundmanager::soundmanager);
    }
    Soundmanager& sound() { return *Soundmanager::soundmanager; }
    // Looks only at the manager's direct children, so an object of the same name elsewhere in the
    // scene is never picked.
    host::SoundPlayer& player(const char* child) {
        host::Transform& t = sound().transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (t.child(i).gameObject().name == child) return *t.child(i).gameObject().getComponent<host::SoundPlayer>();
        throw std::runtime_error(std::string("no player ") + child);
    }
    void setting(int v) { managerdata::manager->savesetting(v); }
    GameHarness game;
};

// Pairs a child's name with the method that should start its player, called through a pointer to
// member.
struct Request {
    const char* child;
    void (Soundmanager::*play)();
};
// PlayOnCoin is left out because it also plays with the setting at 0, which would fail the silent
// half of the loop below.
const Request kEffects[] = {
    {"newhighscore", &Soundmanager::PlaynewHighscore}, {"xe", &Soundmanager::PlayXe},
    {"maxspeed", &Soundmanager::PlayItemMax},          {"PlayAgian", &Soundmanager::PlayAgain},
    {"Uiclick", &Soundmanager::OpenSoundClic},         {"police", &Soundmanager::PlayPoliceSound},
    {"slide", &Soundmanager::PlaySwipe},               {"rung", &Soundmanager::Playruang},
    {"Getitem", &Soundmanager::Getitemplay},
};

TEST_F(Sound, EachRequestPlaysItsOwnPlayerFromTheStartOnlyWhileSoundIsOn) {
    for (const Request& r : kEffects) {
        SCOPED_TRACE(r.child);
        for (int stored : {0, 2}) {
            setting(stored);
            (sound().*r.play)();
            // Plays are counted from the start of the scene, so a zero also shows that no earlier
            // row started this player by mistake.
            EXPECT_EQ(player(r.child).plays(), 0) << "setting " << stored;
        }
        setting(1);
        (sound().*r.play)();
        EXPECT_TRUE(player(r.child).isPlaying());
        // Moves the playback position away from zero, without which the restart check below would
        // prove nothing.
        game.frames(3);
        (sound().*r.play)();
        EXPECT_EQ(player(r.child).plays(), 2);
        EXPECT_NEAR(player(r.child).time(), 0, 1e-9) << "a new play restarts it";
    }
    EXPECT_EQ(player("backgroud").plays(), 0) << "no effect request touches the music";
}

TEST_F(Sound, TheMusicIsPausedAtStartAndFollowsTheSetting) {
    host::SoundPlayer& music = player("backgroud");
    EXPECT_STREQ(sound().musicState(), "paused");
    EXPECT_TRUE(music.loop);

    sound().PlayBackgroudSound();
    EXPECT_STREQ(sound().musicState(), "playing");
    game.frames(30);
    // No frame runs after this point in the test, so the position can be compared exactly; a
    // restart would show as a different time.
    const double at = music.time();
    sound().PlayBackgroudSound();
    sound().Continued();
    EXPECT_EQ(music.time(), at) << "asking again never starts the music over";

    setting(0);
    sound().PlayBackgroudSound();
    EXPECT_STREQ(sound().musicState(), "paused");
    sound().Continued();
    EXPECT_STREQ(sound().musicState(), "paused") << "sound off: Continued does nothing";

    setting(2);
    sound().PlayBackgroudSound();
    EXPECT_STREQ(sound().musicState(), "paused") << "any other value counts as off";

    setting(1);
    sound().Continued();
    EXPECT_STREQ(sound().musicState(), "playing");
    EXPECT_EQ(music.time(), at) << "it carries on where it was paused";
}

TEST_F(Sound, PauseHoldsTheMusicAndTheSirenWhateverTheSetting) {
    sound().PlayBackgroudSound();
    sound().PlayPoliceSound();
    sound().PlaySwipe();
    // Turned off only after the three sounds have started, since the gate would have refused them.
    // The slide sound still playing at the end shows that storing the setting stops nothing by
    // itself.
    setting(0);
    sound().Pause();
    EXPECT_TRUE(player("backgroud").isPaused());
    EXPECT_TRUE(player("police").isPaused());
    EXPECT_TRUE(player("slide").isPlaying()) << "other effects run out on their own";
}

TEST_F(Sound, TheCoinSoundPlaysWhateverTheSetting) {
    setting(0);
    sound().PlayOnCoin();
    EXPECT_TRUE(player("coin").isPlaying());
}

// From 0.75, coin 1 gives 0.76 and coin 55 would give 1.30 on paper. The test counts on the
// accumulated float sum staying just below 1.3f there, so the return to 0.75 falls on coin 56 and
// not 55. A different step, or computing the pitch another way, can shift that by one coin.
TEST_F(Sound, TheCoinPitchRisesByAHundredthAndIsBackAtTheStartAfter56Coins) {
    std::vector<float> pitches;
    for (int coin = 1; coin <= 56; ++coin) {
        sound().PlayCoinSound();
        pitches.push_back(Soundmanager::pitchsound);
    }
    EXPECT_FLOAT_EQ(pitches[0], 0.76f);
    // Stops before the last entry, which is the wrap and therefore lower. Index i holds the pitch
    // after coin i + 1.
    for (std::size_t i = 1; i + 1 < pitches.size(); ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << "coin " << i + 1;
    EXPECT_LT(pitches[54], 1.3f);
    EXPECT_EQ(pitches[55], 0.75f) << "the 56th coin wraps";
}

TEST_F(Sound, WithSoundOffTheCoinPitchStaysPut) {
    for (int stored : {0, 2}) {
        setting(stored);
        sound().PlayCoinSound();
        EXPECT_EQ(Soundmanager::pitchsound, 0.75f);
    }
}

TEST_F(Sound, StoredVolumesReachTheMixerAndChangesAreStored) {
    // A missing volume must not be taken for a stored 0, or a new profile would be silent.
    EXPECT_EQ(game.engine->audio().volume(host::SoundGroup::Music), 1) << "a profile without them plays at full volume";
    sound().SetVolume(host::SoundGroup::Music, 0.4f);
    // 1.5 is above full volume and is held at 1, hence the stored 100.
    sound().SetVolume(host::SoundGroup::Effects, 1.5f);
    EXPECT_EQ(game.engine->store().getInt("volumemusic"), 40);
    EXPECT_EQ(game.engine->store().getInt("volumeeffects"), 100);
    EXPECT_FLOAT_EQ(game.engine->audio().volume(host::SoundGroup::Music), 0.4f);

    // A reload of the scene reads them back.
    game.engine->store().setInt("volumeeffects", 250);
    game.engine->loadScene("mainlv");
    // The reloaded scene needs its first frames, as in SetUp, before the stored volumes are in the
    // mixer. The 250 went straight into the store, past SetVolume, so the limit is tested on
    // reading.
    game.frames(2);
    EXPECT_FLOAT_EQ(game.engine->audio().volume(host::SoundGroup::Music), 0.4f);
    EXPECT_EQ(game.engine->audio().volume(host::SoundGroup::Effects), 1) << "an out-of-range value is clamped";
}

} // namespace
