// The real game heard through OpenAL Soft's wave-file writer: the music after
// loading, the siren at a run start, the coin chime's pitch from coin to coin,
// and silence with sound off.
#include <gtest/gtest.h>

#include "WaveOutput.h"
#include "boost/Slideraxspeed.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "runstate/Tags.h"
#include "sound/Soundmanager.h"
#include "scene/audio/SoundBank.h"
#include "support/GameHarness.h"

namespace {

constexpr double kDt = 1.0 / 60;

// The siren's two tones.
double sirenLevel(const std::vector<float>& x, int rate) {
    return std::max(wave::toneLevel(x, rate, 740), wave::toneLevel(x, rate, 988));
}

struct Heard {
    double musicAfterLoading = 0;  // loudness just before the run starts
    double sirenBefore = 0;        // siren tones just before the run starts
    double sirenAfter = 0;         // loudest siren tones after it
    float peak = 0;
};

// Loads the game with the stored sound setting, waits out the loading screen
// (sped up) and starts a run with Enter, as a player does.
Heard playRunStart(int setting) {
    double loadedAt = 0;
    {
        GameHarness game(1, false);
        auto out = wave::openWaveOutput();
        if (!out) return {};
        game.engine->audio().setOutput(std::move(out));
        game.engine->store().setInt("setting", setting);
        game.engine->loadScene("mainlv");
        game.engine->time().setTimeScale(10);  // the loading screen's 100 steps, one a frame
        game.frames(105, kDt);
        game.engine->time().setTimeScale(1);
        loadedAt = game.engine->time().unscaledTime();
        game.frames(45, kDt);  // the music alone
        game.engine->input().keyDown(host::Key::Enter);
        game.frames(1, kDt);
        game.engine->input().keyUp(host::Key::Enter);
        game.frames(150, kDt);
    }
    const wave::Sound s = wave::recorded();
    Heard h;
    h.peak = wave::peak(s.samples);
    const double start = loadedAt + 0.75;  // the Enter key, in unscaled time
    h.musicAfterLoading = wave::rms(wave::span(s, loadedAt + 0.2, start));
    h.sirenBefore = sirenLevel(wave::span(s, loadedAt + 0.2, start), s.rate);
    for (double t = start; t + 0.3 < s.seconds(); t += 0.1)
        h.sirenAfter = std::max(h.sirenAfter, sirenLevel(wave::span(s, t, t + 0.3), s.rate));
    return h;
}

TEST(GameSound, WithSoundOnTheMusicPlaysAfterLoadingAndARunStartsTheSiren) {
    const Heard h = playRunStart(1);
    ASSERT_GT(h.peak, 0) << "nothing was written";
    EXPECT_GT(h.musicAfterLoading, 0.01);
    EXPECT_GT(h.sirenAfter, 4 * h.sirenBefore + 0.005) << "before " << h.sirenBefore << ", after " << h.sirenAfter;
    EXPECT_LT(h.peak, 0.99f) << "the mix never clips";
}

TEST(GameSound, WithSoundOffNothingIsHeard) {
    const Heard h = playRunStart(0);
    EXPECT_LT(h.peak, 1e-4f);
}

// Each isolated sound of a recording: where it begins and ends (seconds).
std::vector<std::pair<double, double>> sounds(const wave::Sound& s) {
    std::vector<std::pair<double, double>> out;
    bool in = false;
    double quietSince = 0;
    for (double t = 0; t + 0.005 < s.seconds(); t += 0.005) {
        const bool loud = wave::rms(wave::span(s, t, t + 0.005)) > 0.003;
        if (loud && !in) out.emplace_back(t, t);
        if (loud) { in = true; quietSince = t; out.back().second = t; }
        else if (in && t - quietSince > 0.1) in = false;
    }
    return out;
}

TEST(GameSound, EachCoinsChimeIsHigherAndTheFiftySeventhSoundsLikeTheFirst) {
    Soundmanager::pitchsound = 0.75f;
    {
        GameHarness game(1, false);
        auto out = wave::openWaveOutput();
        ASSERT_TRUE(out);
        game.engine->audio().setOutput(std::move(out));
        game.engine->loadScene("mainlv");
        // Only the chimes: no music, no track in the way.
        game.engine->audio().setVolume(host::SoundGroup::Music, 0);
        if (host::GameObject* track = game.scene().findAny("Makesupway")) track->setActive(false);
        game.frames(10, kDt);
        Playermuving& runner = *Playermuving::player;
        runner.intheplaysceenmain();
        Playermuving::isplay = true;
        Playermuving::speedmuving = 15;
        ASSERT_TRUE(game.until([&] { return runner.position().z > 1; }, 2));
        auto coinsAhead = [&](int n) {
            for (int i = 0; i < n; ++i) {
                host::GameObject& c = game.scene().createObject("coin");
                c.tag = tags::coin;
                c.transform().setPosition(runner.position() + host::vec3(0, 0, 2));
                auto& col = c.addComponent<host::SphereCollider>();
                col.setRadius(0.5f);
                col.setTrigger(true);
            }
            game.frames(50, kDt);  // taken, and the chime rings out
        };
        coinsAhead(1);   // coin 1
        coinsAhead(1);   // coin 2
        coinsAhead(54);  // coins 3 to 56 at once
        coinsAhead(1);   // coin 57
        Playermuving::isplay = false;
    }
    const wave::Sound s = wave::recorded();
    const auto heard = sounds(s);
    ASSERT_EQ(heard.size(), 4u) << "four separate chimes";
    auto pitchOf = [&](std::size_t i) {
        return wave::fundamental(wave::span(s, heard[i].first + 0.015, heard[i].first + 0.15), s.rate, 500, 3000);
    };
    const double first = pitchOf(0), second = pitchOf(1), last = pitchOf(3);
    const float kHz = scene::audio::kCoinHz;
    EXPECT_NEAR(first, kHz * 0.76, kHz * 0.003);
    EXPECT_NEAR(second, kHz * 0.77, kHz * 0.003);
    EXPECT_GT(second, first * 1.008) << "a hundredth higher";
    EXPECT_NEAR(last, first, first * 0.003) << "56 coins make one sweep";
}

} // namespace
