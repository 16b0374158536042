/*
 * Renders notes into a shared float buffer and turns the finished buffer into a 16-bit clip. A
 * Wavetable holds one cycle scaled to a peak of 1; addNote reads it under an envelope and adds the
 * result, so notes can overlap. makeClip comes last, because its gain depends on the loudest
 * sample of the whole mix.
 */
#include "scene/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace scene::audio {

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
    float peak = 0;
    // Runs through kSize itself, so the extra last entry closes the cycle and at() can read i + 1
    // without wrapping.
    for (int i = 0; i <= kSize; ++i) {
        const double x = 2 * std::numbers::pi * i / kSize;
        double v = 0;
        int h = 1;
        for (float a : harmonics) v += a * std::sin(h++ * x);
        table_[i] = static_cast<float>(v);
        peak = std::max(peak, std::abs(table_[i]));
    }
    if (peak > 0)
        for (float& v : table_) v /= peak;
}

void addNote(Buffer& out, const Wavetable& wave, const Envelope& env, const Note& n) {
    const auto first = static_cast<std::size_t>(std::max(0.0, n.start) * kRate);
    const int held = static_cast<int>(n.held * kRate);
    const int attack = std::max(1, static_cast<int>(env.attack * kRate));
    const int release = std::max(1, static_cast<int>(env.release * kRate));
    const int total = held + release;
    // The decay towards sustain, one factor per sample.
    const float fall = env.decay > 0 ? std::exp(-1.0f / (env.decay * kRate)) : 0.0f;
    // The held-th root, so that held multiplications reach glideTo: 2 over 8820 samples gives
    // 2^(1/8820) per sample.
    const float glide = n.glideTo != 1 && held > 0 ? std::pow(n.glideTo, 1.0f / static_cast<float>(held)) : 1.0f;
    const float vibStep = n.vibratoHz / kRate;
    Wavetable const* vib = nullptr;
    static const Wavetable sine{1};
    if (n.vibratoDepth > 0) vib = &sine;

    float phase = 0, vibPhase = 0, freq = n.freq, above = 1;  // `above`: level over sustain, falling
    float level = 0, releaseFrom = 0;
    for (int i = 0; i < total; ++i) {
        if (i < held) {
            const float decayed = env.sustain + (1 - env.sustain) * above;
            level = i < attack ? decayed * static_cast<float>(i) / static_cast<float>(attack) : decayed;
            // Decay waits for the attack to end, so the level peaks at 1 when i equals attack.
            if (i >= attack) above *= fall;
            // Release falls from the last held level, so a note cut short during its attack does
            // not jump.
            releaseFrom = level;
            freq *= glide;
        } else {
            level = releaseFrom * (1 - static_cast<float>(i - held) / static_cast<float>(release));
        }
        float f = freq;
        if (vib) {
            f *= 1 + n.vibratoDepth * vib->at(vibPhase);
            vibPhase += vibStep;
            if (vibPhase >= 1) vibPhase -= 1;
        }
        out.add(first + static_cast<std::size_t>(i), n.amp * level * wave.at(phase));
        phase += f / kRate;
        // Keeps only the fraction, since at() indexes its table with a phase in 0..1.
        phase -= static_cast<float>(static_cast<int>(phase));
    }
}

float midiHz(float note) { return 440.0f * std::exp2((note - 69) / 12.0f); }

void Filter::set(float cutoff, float q) {
    // The cap at kRate / 6 keeps f_ at or below 2 * sin(pi / 6) = 1.
    f_ = 2 * std::sin(std::numbers::pi_v<float> * std::min(cutoff, kRate / 6.0f) / kRate);
    damp_ = 1 / std::max(q, 0.5f);
}

host::ClipPtr makeClip(std::string name, std::vector<float>& s, float peak, bool loops) {
    if (!loops) {
        // Ends fade over a few milliseconds, whatever the sound does there.
        const std::size_t fade = std::min<std::size_t>(s.size() / 2, kRate / 200);
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            s[i] *= g;
            s[s.size() - 1 - i] *= g;
        }
    }
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = top > 0 ? peak / top : 0;
    auto clip = std::make_shared<host::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(std::lrint(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767));
    return clip;
}

} // namespace scene::audio
