// The short sounds: each is a few notes or a swept noise, written to sound
// distinct from the others at a glance (pitch, length, texture).
#include <cmath>
#include <numbers>

#include "scene/audio/SoundBank.h"
#include "scene/audio/Synth.h"

namespace scene::audio {
namespace {

const Wavetable& sine() {
    static const Wavetable w{1};
    return w;
}
// A bell: the fundamental with a few quieter harmonics.
const Wavetable& bell() {
    static const Wavetable w{1, 0.35f, 0.12f, 0.06f};
    return w;
}
// Soft odd harmonics: a rounded square.
const Wavetable& hollow() {
    static const Wavetable w{1, 0, 0.28f, 0, 0.12f, 0, 0.05f};
    return w;
}
// A brass-like buzz: every harmonic, falling off.
const Wavetable& brass() {
    static const Wavetable w{1, 0.6f, 0.42f, 0.3f, 0.2f, 0.13f, 0.08f, 0.05f};
    return w;
}

// Noise through a band-pass whose centre moves from `from` to `to` Hz; the
// level follows a rise over `rise` of the length and a fall after it.
void sweptNoise(Buffer& b, double start, float seconds, float from, float to, float q, float amp, float rise,
                std::uint32_t seed) {
    Noise noise(seed);
    Filter f;
    const int n = static_cast<int>(seconds * kRate);
    const auto first = static_cast<std::size_t>(start * kRate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        if (i % 32 == 0) f.set(from * std::pow(to / from, t), q);
        f.run(noise.next());
        const float level = t < rise ? t / rise : std::pow(1 - (t - rise) / (1 - rise), 2.0f);
        b.add(first + static_cast<std::size_t>(i), amp * level * f.band());
    }
}

} // namespace

// Two tones a fourth apart, gliding into each other, over and over: a siren
// heard from a little way off.
host::ClipPtr makeSiren() {
    constexpr float kSeconds = 2.4f, kLow = 740, kHigh = 988, kHalf = 0.3f;
    Buffer b(kSeconds);
    const int n = static_cast<int>(kSeconds * kRate);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A smoothed square between the two tones.
        const float s = std::sin(std::numbers::pi_v<float> * t / kHalf);
        const float blend = 0.5f + 0.5f * std::tanh(6 * s);
        const float f = kLow + (kHigh - kLow) * blend;
        phase += f / kRate;
        phase -= std::floor(phase);
        const float fadeIn = std::min(1.0f, t / 0.06f), fadeOut = std::min(1.0f, (kSeconds - t) / 0.6f);
        b.samples[static_cast<std::size_t>(i)] = fadeIn * fadeOut * hollow().at(phase);
    }
    return makeClip("police", b.samples, 0.55f);
}

// Air rushing past: noise swept upwards, short.
host::ClipPtr makeSwipe() {
    Buffer b(0.26);
    sweptNoise(b, 0, 0.25f, 500, 3200, 1.4f, 1, 0.35f, 11);
    return makeClip("slide", b.samples, 0.45f);
}

// One bright bell note; the meter's emitters play it at the rising coin pitch.
host::ClipPtr makeCoinChime() {
    Buffer b(0.45);
    addNote(b, bell(), {0.002f, 0.11f, 0, 0.2f}, {0, 0.22f, kCoinHz, 1});
    // A faint octave shimmer that dies first.
    addNote(b, sine(), {0.002f, 0.04f, 0, 0.05f}, {0, 0.05f, kCoinHz * 2, 0.25f});
    return makeClip("coin", b.samples, 0.5f);
}

// A dull body blow: a falling low tone and a short burst of muffled noise.
host::ClipPtr makeThud() {
    Buffer b(0.5);
    addNote(b, sine(), {0.003f, 0.12f, 0, 0.25f}, {0, 0.2f, 120, 1, 0.35f});
    Noise noise(7);
    Filter f;
    f.set(400, 0.7f);
    for (int i = 0; i < kRate / 8; ++i) {
        f.run(noise.next());
        const float t = static_cast<float>(i) / (kRate / 8.0f);
        const float level = std::min(1.0f, t * 40) * (1 - t) * (1 - t);
        b.add(static_cast<std::size_t>(i), 0.8f * level * f.low());
    }
    return makeClip("rung", b.samples, 0.7f);
}

// A quick rising major arpeggio of bells.
host::ClipPtr makePickupJingle() {
    Buffer b(0.7);
    const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        addNote(b, bell(), {0.003f, 0.12f, 0.1f, 0.25f}, {0.06 * i, 0.16f, midiHz(notes[i]), i == 3 ? 0.9f : 0.7f});
    return makeClip("Getitem", b.samples, 0.5f);
}

// A short soft tick, rounded at both ends.
host::ClipPtr makeClick() {
    Buffer b(0.07);
    addNote(b, sine(), {0.003f, 0.012f, 0, 0.03f}, {0, 0.02f, 1800, 1, 0.8f});
    addNote(b, sine(), {0.003f, 0.008f, 0, 0.02f}, {0, 0.01f, 3600, 0.3f});
    return makeClip("Uiclick", b.samples, 0.4f);
}

// A warm, rising chime with a held chord under it: back in the run.
host::ClipPtr makeReviveChime() {
    Buffer b(1.4);
    const float notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i)
        addNote(b, bell(), {0.004f, 0.25f, 0.15f, 0.5f}, {0.09 * i, 0.5f, midiHz(notes[i]), 0.6f});
    for (float n : {67.0f, 71.0f, 74.0f})
        addNote(b, hollow(), {0.15f, 0.6f, 0.4f, 0.5f}, {0.1, 0.7f, midiHz(n), 0.18f, 1, 5, 0.004f});
    return makeClip("PlayAgian", b.samples, 0.55f);
}

// Da-da-da-daaa in brass, ending on a held major chord.
host::ClipPtr makeFanfare() {
    Buffer b(2.2);
    const Envelope stab{0.01f, 0.15f, 0.6f, 0.06f};
    const float lead[] = {67, 72, 76};  // G4 C5 E5
    for (int i = 0; i < 3; ++i) addNote(b, brass(), stab, {0.14 * i, 0.11f, midiHz(lead[i]), 0.5f});
    const Envelope held{0.02f, 0.5f, 0.55f, 0.5f};
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        addNote(b, brass(), held, {0.42, 1.1f, midiHz(n), n == 84 ? 0.45f : 0.3f, 1, 5.5f, 0.005f});
    addNote(b, sine(), held, {0.42, 1.1f, midiHz(48), 0.35f});
    return makeClip("newhighscore", b.samples, 0.6f);
}

// A long whoosh with a rising tone inside it: the dash taking off.
host::ClipPtr makeDashWhoosh() {
    Buffer b(1.1);
    sweptNoise(b, 0, 1.05f, 300, 4500, 2.5f, 1, 0.6f, 23);
    addNote(b, hollow(), {0.3f, 1, 1, 0.3f}, {0, 0.75f, 180, 0.25f, 4});
    return makeClip("maxspeed", b.samples, 0.6f);
}

// An engine revving up and away: a low buzz whose speed climbs and falls,
// with a little exhaust noise.
host::ClipPtr makeEngine() {
    constexpr float kSeconds = 3;
    Buffer b(kSeconds);
    const int n = static_cast<int>(kSeconds * kRate);
    Noise noise(5);
    Filter rumble;
    rumble.set(300, 0.8f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float rev = t < 1.2f ? t / 1.2f : 1 - 0.5f * (t - 1.2f) / (kSeconds - 1.2f);
        const float f = 42 + 48 * rev;
        phase += f / kRate;
        phase -= std::floor(phase);
        rumble.run(noise.next());
        const float level = std::min(1.0f, t / 0.3f) * std::min(1.0f, (kSeconds - t) / 1.2f);
        b.samples[static_cast<std::size_t>(i)] = level * (0.8f * brass().at(phase) + 0.5f * rumble.low());
    }
    return makeClip("xe", b.samples, 0.5f);
}

// A soft shimmering hum. Every partial fits a whole number of cycles in the
// clip, so its end joins its start without a seam.
host::ClipPtr makeBallHum() {
    constexpr float kSeconds = 2;
    Buffer b(kSeconds, true);
    const int n = static_cast<int>(kSeconds * kRate);
    // Hz, in steps of 1 / kSeconds; the slow beat between pairs makes it shimmer.
    const float partials[][2] = {{220, 0.5f}, {220.5f, 0.5f}, {330, 0.35f}, {440, 0.2f}, {441, 0.2f}, {660, 0.1f}};
    for (auto [hz, amp] : partials) {
        const double step = static_cast<double>(hz) / kRate;
        for (int i = 0; i < n; ++i) {
            const double cycles = step * i;
            b.samples[static_cast<std::size_t>(i)] += amp * sine().at(static_cast<float>(cycles - std::floor(cycles)));
        }
    }
    return makeClip("ball", b.samples, 0.35f, true);
}

SoundBank synthesizeSounds() {
    SoundBank s;
    s.music = makeMusic();
    s.police = makeSiren();
    s.slide = makeSwipe();
    s.coin = makeCoinChime();
    s.rung = makeThud();
    s.getitem = makePickupJingle();
    s.uiclick = makeClick();
    s.playagain = makeReviveChime();
    s.newhighscore = makeFanfare();
    s.maxspeed = makeDashWhoosh();
    s.xe = makeEngine();
    s.ball = makeBallHum();
    return s;
}

const SoundBank& soundBank() {
    static const SoundBank bank = synthesizeSounds();
    return bank;
}

} // namespace scene::audio
