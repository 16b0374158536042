// The host's sound players and mixer against an output that records what it
// is asked to do: clocks, restarts, pauses, volumes, mute, and what ends a sound.
#include <gtest/gtest.h>

#include <map>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/SoundPlayer.h"

using namespace host;

namespace {

// What the output was last told about one voice. A default-made Voice already reads "playing", so
// a test that isn't sure a voice exists checks the size of the map before it indexes into it.
struct Voice {
    VoiceParams params;
    std::string state = "playing";
    float offset = 0;
};

// Hands out voices and remembers every one of them.
struct RecordingOutput : AudioOutput {
    // Points at a map owned by the test, because the engine takes ownership of this output and the
    // test still has to read the voices afterwards.
    std::map<int, Voice>* voices;
    explicit RecordingOutput(std::map<int, Voice>& v) : voices(&v) {}
    int next = 0;
    std::string name() const override { return "recording"; }
    // Ids count up from 0 in order of starting, so voices[0] is the first sound a test manages to
    // start and voices[1] the second. Released voices stay in the map.
    int start(const ClipPtr&, const VoiceParams& p, float offset) override {
        (*voices)[next] = Voice{p, "playing", offset};
        return next++;
    }
    void set(int v, const VoiceParams& p) override { (*voices)[v].params = p; }
    void pause(int v) override { (*voices)[v].state = "paused"; }
    // Replaces the whole record under the same id, so a resumed voice shows offset 0 and adds
    // nothing to voices.size().
    void resume(int v, const VoiceParams& p) override { (*voices)[v] = Voice{p, "playing", 0}; }
    void release(int v) override { (*voices)[v].state = "released"; }
    void setListener(const vec3&, const vec3&, const vec3&) override {}
    void endFrame(float) override {}
};

// The sample count is taken from the clip's own rate, so the length in seconds holds whatever that
// rate is. The constant value 1000 is never looked at here; only the length matters.
ClipPtr clipOf(double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate), 1000);
    return c;
}

class Players : public ::testing::Test {
protected:
    // The scene is empty, so the only voices are those of the players a test creates.
    void SetUp() override {
        engine.audio().setOutput(std::make_unique<RecordingOutput>(voices));
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
    }
    SoundPlayer& player(const char* name, double seconds = 1, SoundGroup g = SoundGroup::Effects) {
        return engine.scene().createObject(name).addComponent<SoundPlayer>(clipOf(seconds), g);
    }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Declared before the engine and so destroyed after it: the output inside the engine can still
    // write to the map while the engine is torn down.
    std::map<int, Voice> voices;
    Engine engine;
};

TEST_F(Players, AOneShotPlaysForItsLengthTimesItsPitchAndEnds) {
    SoundPlayer& p = player("shot", 1);
    p.setPitch(2);
    p.play();
    frames(4);  // 0.4 s of real time is 0.8 s of the clip
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.8, 1e-6);
    // The fifth frame brings the clock to 5 * 0.1 * 2 = 1.0 s, the clip's full length, and
    // reaching the end is enough to finish it.
    frames(1);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(voices[0].state, "released");
    EXPECT_EQ(engine.audio().playing(), std::vector<std::string>{});
}

TEST_F(Players, ALoopWrapsItsClockAndKeepsItsVoice) {
    SoundPlayer& p = player("loop", 0.25);
    p.loop = true;
    p.play();
    frames(6);
    EXPECT_TRUE(p.isPlaying());
    // 0.6 s played less two whole turns of 0.25 s leaves 0.1 s.
    EXPECT_NEAR(p.time(), 0.1, 1e-6);
    EXPECT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].state, "playing");
}

TEST_F(Players, APlayWhilePlayingRestartsOnAFreshVoiceAndLetsTheOldOneGo) {
    SoundPlayer& p = player("shot");
    p.play();
    frames(3);
    p.play();
    EXPECT_NEAR(p.time(), 0, 1e-9);
    EXPECT_EQ(p.plays(), 2);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].state, "released");
    EXPECT_EQ(voices[1].state, "playing");
}

TEST_F(Players, PauseHoldsTheClockAndResumeCarriesOn) {
    SoundPlayer& p = player("music", 10);
    p.play();
    frames(3);
    p.pause();
    frames(5);
    EXPECT_TRUE(p.isPaused());
    EXPECT_NEAR(p.time(), 0.3, 1e-6);
    EXPECT_EQ(voices[0].state, "paused");
    p.resume();
    frames(1);
    EXPECT_NEAR(p.time(), 0.4, 1e-6);
    // Still id 0 and, below, still one voice: a resume continues the paused voice, where a second
    // play() would have taken a new one.
    EXPECT_EQ(voices[0].state, "playing");
    EXPECT_EQ(voices.size(), 1u);
}

TEST_F(Players, AStoppedPlayerPausedIsHeldAtItsStartAndResumeStartsIt) {
    SoundPlayer& p = player("music", 10);
    p.pause();
    EXPECT_TRUE(p.isPaused());
    // Pausing a player that never started asks nothing of the output; the voice is only taken at
    // resume(), from the beginning of the clip.
    EXPECT_TRUE(voices.empty());
    p.resume();
    EXPECT_TRUE(p.isPlaying());
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].offset, 0);
}

TEST_F(Players, DisabledOrInactivePlayersDoNotStartAndStopWhenSwitchedOff) {
    SoundPlayer& a = player("a");
    a.setEnabled(false);
    a.play();
    EXPECT_FALSE(a.isPlaying());

    SoundPlayer& b = player("b");
    b.play();
    b.gameObject().setActive(false);
    EXPECT_FALSE(b.isPlaying());
    // Index 0 belongs to b, since the refused play() of a took no voice.
    EXPECT_EQ(voices[0].state, "released");
    b.gameObject().setActive(true);
    EXPECT_FALSE(b.isPlaying()) << "coming back does not replay it";

    SoundPlayer& c = player("c");
    c.playOnEnable = true;
    // playOnEnable was set after the component was added, so it is switched off and on to give the
    // flag an enabling to act on.
    c.setEnabled(false);
    c.setEnabled(true);
    EXPECT_TRUE(c.isPlaying());
}

TEST_F(Players, ADestroyedPlayerLetsItsVoiceGoAndLeavesTheList) {
    SoundPlayer& p = player("gone");
    p.play();
    engine.scene().destroy(p.gameObject());
    // From here on p may refer to a destroyed component, so the checks go through the voices and
    // the engine only.
    frames(2);
    EXPECT_EQ(voices[0].state, "released");
    EXPECT_EQ(engine.audio().playing(), std::vector<std::string>{});
}

TEST_F(Players, TheGainIsThePlayersVolumeTimesItsGroupsAndMuteSilencesAll) {
    SoundPlayer& music = player("music", 10, SoundGroup::Music);
    SoundPlayer& fx = player("fx", 10);
    music.setVolume(0.5f);
    fx.setVolume(0.8f);
    music.play();
    fx.play();
    engine.audio().setVolume(SoundGroup::Music, 0.5f);
    engine.audio().setVolume(SoundGroup::Effects, 2);  // clamped
    // The gains are read after a frame has passed the new volumes on. Music gets 0.5 * 0.5 = 0.25;
    // the effects group's 2 is held to 1, so fx keeps its own 0.8.
    frames(1);
    EXPECT_FLOAT_EQ(voices[0].params.gain, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].params.gain, 0.8f);
    engine.audio().setMuted(true);
    frames(1);
    EXPECT_EQ(voices[0].params.gain, 0);
    EXPECT_EQ(voices[1].params.gain, 0);
    // The names don't come in order of starting: music was played first but is listed second.
    EXPECT_EQ(engine.audio().playing(), (std::vector<std::string>{"fx", "music"})) << "muted players still play";
}

TEST_F(Players, TheClockRunsOnRealTimeWhileTheGameIsPaused) {
    SoundPlayer& p = player("siren", 10);
    p.play();
    engine.time().setTimeScale(0);
    frames(2);
    EXPECT_NEAR(p.time(), 0.2, 1e-6);
}

TEST_F(Players, PitchAndVolumeAreClamped) {
    SoundPlayer& p = player("p");
    // Pairs of what is set and what is read back: the range is 0.05 to 4, so zero and negative
    // pitches become 0.05 and the clock still moves forward.
    const std::pair<float, float> pitches[] = {{0, 0.05f}, {-1, 0.05f}, {1.3f, 1.3f}, {9, 4}};
    for (auto [in, out] : pitches) {
        p.setPitch(in);
        EXPECT_FLOAT_EQ(p.pitch(), out) << in;
    }
    p.setVolume(-1);
    EXPECT_EQ(p.volume(), 0);
}

TEST(Audio, WithoutAnOutputThePlayersStillKeepTime) {
    Engine engine;
    engine.registerScene("s", [](Scene&) {});
    engine.loadScene("s");
    EXPECT_EQ(engine.audio().backend(), "null");
    auto& p = engine.scene().createObject("p").addComponent<SoundPlayer>(clipOf(0.5));
    p.play();
    engine.frame(0.3);
    EXPECT_TRUE(p.isPlaying());
    // 0.6 s in total passes the end of the 0.5 s clip, so a sound ends by the player's own clock
    // and needs no word from a device.
    engine.frame(0.3);
    EXPECT_FALSE(p.isPlaying());
}

} // namespace
