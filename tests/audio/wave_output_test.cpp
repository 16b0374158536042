// Real output through OpenAL Soft's wave-file writer: what a player would hear.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "WaveOutput.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/SoundPlayer.h"

using namespace host;

namespace {

// A pure tone: any step larger than its own is a click made by the output.
ClipPtr tone(float hz, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    const auto n = static_cast<std::size_t>(seconds * c->sampleRate);
    for (std::size_t i = 0; i < n; ++i)
        c->samples.push_back(static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / c->sampleRate)));
    return c;
}

TEST(WaveOutput, StopPauseResumeAndRestartFadeInsteadOfClicking) {
    {
        Engine engine;
        auto out = wave::openWaveOutput();
        ASSERT_TRUE(out);
        EXPECT_EQ(out->name(), "wave");
        engine.audio().setOutput(std::move(out));
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        auto& p = engine.scene().createObject("tone").addComponent<SoundPlayer>(tone(440, 1));
        p.loop = true;  // ends nowhere near a zero crossing
        auto run = [&](double seconds) {
            for (double t = 0; t < seconds; t += 1.0 / 60) engine.frame(1.0 / 60);
        };
        run(0.2);
        p.play();
        run(0.4);
        p.pause();
        run(0.3);
        p.resume();
        run(0.3);
        p.play();  // a restart mid-wave
        run(0.3);
        p.stop();
        run(0.3);
    }
    const wave::Sound s = wave::recorded();
    ASSERT_GT(s.seconds(), 1.5);
    // The tone's own largest step, from a stretch where it plays steadily.
    const float own = wave::largestStep(wave::span(s, 0.35, 0.5));
    ASSERT_GT(own, 0.01f) << "the tone is heard";
    // A restart overlaps the old voice fading out with the new one: two smooth
    // tones at most. A cut would be a step of the tone's whole height.
    EXPECT_LE(wave::largestStep(s.samples), 2 * own);
    EXPECT_LT(wave::rms(wave::span(s, 0.7, 0.85)), 0.01 * wave::rms(wave::span(s, 0.35, 0.5))) << "silent while paused";
    EXPECT_LT(wave::rms(wave::span(s, s.seconds() - 0.15, s.seconds())), 1e-4) << "silent once stopped";
}

} // namespace
