// Listening to every synthesized clip by measurement: each is heard (not
// silent), never clips, starts and ends at silence unless it loops, and loops
// join without a step. The music lasts 30 s or more before it repeats, and the
// coin chime sounds at its stated pitch.
#include <gtest/gtest.h>

#include "WaveAnalysis.h"
#include "scene/audio/SoundBank.h"

namespace {

using scene::audio::SoundBank;

struct Expect {
    const char* name;
    host::ClipPtr SoundBank::*clip;
    double minSeconds, maxSeconds;
    bool loops;
};

const Expect kClips[] = {
    {"backgroud", &SoundBank::music, 30, 40, true},   {"police", &SoundBank::police, 1.5, 4, false},
    {"slide", &SoundBank::slide, 0.1, 0.5, false},    {"coin", &SoundBank::coin, 0.2, 0.5, false},
    {"rung", &SoundBank::rung, 0.2, 1, false},        {"Getitem", &SoundBank::getitem, 0.3, 1.2, false},
    {"Uiclick", &SoundBank::uiclick, 0.02, 0.15, false}, {"PlayAgian", &SoundBank::playagain, 0.6, 2, false},
    {"newhighscore", &SoundBank::newhighscore, 1, 3, false}, {"maxspeed", &SoundBank::maxspeed, 0.5, 2, false},
    {"xe", &SoundBank::xe, 1, 5, false},              {"ball", &SoundBank::ball, 1, 4, true},
};

class Clip : public ::testing::TestWithParam<Expect> {};

TEST_P(Clip, IsHeardNeverClipsAndHasNoStepAtItsEnds) {
    const Expect& e = GetParam();
    const host::ClipPtr clip = scene::audio::soundBank().*e.clip;
    ASSERT_TRUE(clip);
    const wave::Sound s = wave::fromClip(*clip);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_GE(s.seconds(), e.minSeconds);
    EXPECT_LE(s.seconds(), e.maxSeconds);
    EXPECT_LE(wave::peak(s.samples), 0.9f) << "headroom left for mixing";
    EXPECT_GE(wave::rms(s.samples), 0.02) << "loud enough to be heard";

    // A click is a jump from silence: the first and last millisecond only rise
    // from, and fall to, silence.
    const double edge = 0.001;
    const std::vector<float> head = wave::span(s, 0, edge), tail = wave::span(s, s.seconds() - edge, s.seconds());
    if (e.loops) {
        const float seam = std::abs(s.samples.front() - s.samples.back());
        EXPECT_LE(seam, 2 * std::max(wave::largestStep(head), wave::largestStep(tail))) << "the loop joins smoothly";
    } else {
        EXPECT_LE(std::abs(s.samples.front()), 0.001f);
        EXPECT_LE(std::abs(s.samples.back()), 0.001f);
        EXPECT_LE(wave::peak(head), 0.25f * wave::peak(s.samples));
        EXPECT_LE(wave::peak(tail), 0.25f * wave::peak(s.samples));
        EXPECT_LE(wave::largestStep(head), 0.05f * wave::peak(s.samples));
        EXPECT_LE(wave::largestStep(tail), 0.05f * wave::peak(s.samples));
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, Clip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<Expect>& i) { return std::string(i.param.name); });

TEST(Music, NoStretchShorterThanThirtySecondsRepeats) {
    const wave::Sound s = wave::fromClip(*scene::audio::soundBank().music);
    // Shifted by any whole number of bars (2 s) under 30 s, the track differs from itself.
    const auto bar = static_cast<std::size_t>(2 * s.rate);
    const std::size_t n = s.samples.size();
    for (std::size_t shift = bar; shift < static_cast<std::size_t>(30 * s.rate); shift += bar) {
        double diff = 0, level = 0;
        for (std::size_t i = 0; i < n; i += 7) {
            diff += std::abs(s.samples[i] - s.samples[(i + shift) % n]);
            level += std::abs(s.samples[i]);
        }
        EXPECT_GT(diff, 0.3 * level) << "the track repeats after " << shift / s.rate << " s";
    }
}

TEST(CoinChime, SoundsAtItsPitch) {
    const wave::Sound s = wave::fromClip(*scene::audio::soundBank().coin);
    EXPECT_NEAR(wave::fundamental(wave::span(s, 0.01, 0.15), s.rate, 500, 3000), scene::audio::kCoinHz, 5);
}

TEST(Sounds, AreMadeOnceForTheProcess) {
    const SoundBank& a = scene::audio::soundBank();
    EXPECT_EQ(&a, &scene::audio::soundBank());
    EXPECT_EQ(a.music.get(), scene::audio::soundBank().music.get());
}

} // namespace
