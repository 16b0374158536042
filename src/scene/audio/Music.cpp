// The music: 16 bars at 120 beats a minute in A minor (32 s), then it starts
// again. Lead, bass, off-beat chords and drums are written as tables; notes
// that ring past the end are folded back onto the start, so the loop is seamless.
#include <cmath>

#include "scene/audio/SoundBank.h"
#include "scene/audio/Synth.h"

namespace scene::audio {
namespace {

constexpr double kBeat = 0.5;  // seconds
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;

// A melody note: eighth within the bar, MIDI note, length in eighths.
struct MelodyNote {
    int at;
    int note;
    int length;
};
struct Bar {
    int root;           // MIDI note of the bass
    int chord[3];       // the off-beat chord
    MelodyNote lead[8];
    int leadCount;
};

// Am F C G, twice; then F G Em Am, F G Am E, which leads back to the start.
const Bar kSong[kBars] = {
    {45, {57, 60, 64}, {{0, 76, 2}, {2, 81, 1}, {3, 79, 1}, {4, 76, 2}, {6, 72, 1}, {7, 74, 1}}, 6},
    {41, {57, 60, 65}, {{0, 72, 2}, {2, 77, 1}, {3, 76, 1}, {4, 72, 3}, {7, 69, 1}}, 5},
    {48, {55, 60, 64}, {{0, 67, 1}, {1, 72, 1}, {2, 76, 2}, {4, 79, 2}, {6, 76, 1}, {7, 74, 1}}, 6},
    {43, {55, 59, 62}, {{0, 74, 3}, {3, 71, 1}, {4, 74, 2}, {6, 67, 2}}, 4},
    {45, {57, 60, 64}, {{0, 76, 2}, {2, 81, 1}, {3, 83, 1}, {4, 84, 2}, {6, 83, 1}, {7, 81, 1}}, 6},
    {41, {57, 60, 65}, {{0, 81, 2}, {2, 77, 2}, {4, 72, 2}, {6, 77, 1}, {7, 79, 1}}, 5},
    {48, {55, 60, 64}, {{0, 79, 2}, {2, 76, 1}, {3, 79, 1}, {4, 84, 2}, {6, 79, 2}}, 5},
    {43, {55, 59, 62}, {{0, 83, 3}, {3, 81, 1}, {4, 79, 2}, {6, 74, 2}}, 4},
    {41, {57, 60, 65}, {{0, 81, 1}, {1, 81, 1}, {2, 84, 2}, {4, 81, 1}, {5, 77, 1}, {6, 81, 2}}, 6},
    {43, {55, 59, 62}, {{0, 83, 1}, {1, 83, 1}, {2, 86, 2}, {4, 83, 1}, {5, 79, 1}, {6, 83, 2}}, 6},
    {40, {55, 59, 64}, {{0, 79, 2}, {2, 76, 2}, {4, 71, 2}, {6, 76, 1}, {7, 79, 1}}, 5},
    {45, {57, 60, 64}, {{0, 81, 4}, {4, 76, 2}, {6, 72, 2}}, 3},
    {41, {57, 60, 65}, {{0, 77, 1}, {1, 81, 1}, {2, 84, 1}, {3, 81, 1}, {4, 77, 2}, {6, 72, 2}}, 6},
    {43, {55, 59, 62}, {{0, 79, 1}, {1, 83, 1}, {2, 86, 1}, {3, 83, 1}, {4, 79, 2}, {6, 74, 2}}, 6},
    {45, {57, 60, 64}, {{0, 76, 2}, {2, 81, 2}, {4, 84, 2}, {6, 83, 2}}, 4},
    {40, {56, 59, 64}, {{0, 80, 3}, {3, 76, 1}, {4, 71, 2}, {6, 68, 1}, {7, 71, 1}}, 5},
};

// The bass line of a bar, in octaves above the root, one per eighth.
constexpr int kBassOctave[8] = {0, 0, 12, 0, 0, 12, 0, 12};

// A drum sound made once and added wherever it is hit.
std::vector<float> kick() {
    Buffer b(0.3);
    float phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 45 + 110 * std::exp(-t * 30);
        phase += f / kRate;
        phase -= std::floor(phase);
        const float level = std::min(1.0f, t * 800) * std::exp(-t * 11);
        b.samples[i] = level * std::sin(6.2831853f * phase);
    }
    return b.samples;
}

std::vector<float> snare() {
    Buffer b(0.22);
    Noise noise(3);
    Filter f;
    f.set(1800, 0.9f);
    float phase = 0;
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        f.run(noise.next());
        phase += 185.0f / kRate;
        phase -= std::floor(phase);
        const float attack = std::min(1.0f, t * 1000);
        b.samples[i] = attack * (0.9f * f.band() * std::exp(-t * 18) + 0.5f * std::sin(6.2831853f * phase) * std::exp(-t * 30));
    }
    return b.samples;
}

std::vector<float> hat() {
    Buffer b(0.06);
    Noise noise(9);
    Filter f;
    f.set(7000, 0.8f);
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        f.run(noise.next());
        b.samples[i] = std::min(1.0f, t * 2000) * f.high() * std::exp(-t * 70);
    }
    return b.samples;
}

void hit(Buffer& out, const std::vector<float>& drum, double at, float amp) {
    const auto first = static_cast<std::size_t>(at * kRate + 0.5);
    for (std::size_t i = 0; i < drum.size(); ++i) out.add(first + i, amp * drum[i]);
}

} // namespace

host::ClipPtr makeMusic() {
    static const Wavetable lead{1, 0.45f, 0.25f, 0.12f, 0.06f};
    static const Wavetable bass{1, 0.7f, 0.35f, 0.2f, 0.1f};
    static const Wavetable keys{1, 0, 0.3f, 0, 0.15f, 0, 0.07f};

    Buffer mix(kBars * kBar, true);
    Buffer melody(kBars * kBar, true);
    const std::vector<float> kickSound = kick(), snareSound = snare(), hatSound = hat();

    for (int bar = 0; bar < kBars; ++bar) {
        const Bar& b = kSong[bar];
        const double t0 = bar * kBar;
        const bool second = bar >= 8;  // the second half is a little fuller
        for (int e = 0; e < 8; ++e) {
            const float note = static_cast<float>(b.root + kBassOctave[e]);
            addNote(mix, bass, {0.004f, 0.12f, 0.35f, 0.05f}, {t0 + e * kEighth, 0.17f, midiHz(note), 0.34f});
        }
        for (int beat = 0; beat < 4; ++beat)
            for (int n : b.chord)
                addNote(mix, keys, {0.003f, 0.07f, 0.25f, 0.06f},
                        {t0 + beat * kBeat + kEighth, 0.1f, midiHz(static_cast<float>(n)), second ? 0.1f : 0.08f});
        for (int i = 0; i < b.leadCount; ++i) {
            const MelodyNote& m = b.lead[i];
            const float held = static_cast<float>(m.length * kEighth) - 0.04f;
            addNote(melody, lead, {0.01f, 0.3f, 0.6f, 0.08f},
                    {t0 + m.at * kEighth, held, midiHz(static_cast<float>(m.note)), 0.3f, 1, 5.5f, m.length > 1 ? 0.004f : 0});
        }
        // Drums: kick on one and three (and the "and" of three), snare on two
        // and four, hats on every eighth; a fill closes each half.
        const bool fill = bar == 7 || bar == 15;
        hit(mix, kickSound, t0, 0.9f);
        hit(mix, kickSound, t0 + 2 * kBeat, 0.9f);
        if (bar % 2 == 1) hit(mix, kickSound, t0 + 2.5 * kBeat, 0.6f);
        hit(mix, snareSound, t0 + kBeat, 0.55f);
        hit(mix, snareSound, t0 + 3 * kBeat, 0.55f);
        if (fill)
            for (int s = 0; s < 4; ++s) hit(mix, snareSound, t0 + 3 * kBeat + s * kEighth / 2, 0.25f + 0.08f * s);
        for (int e = 0; e < 8; ++e) hit(mix, hatSound, t0 + e * kEighth, e % 2 ? 0.22f : 0.12f);
    }

    // A dotted-eighth echo on the lead, run twice round the loop so that the
    // echoes of the end already sound at the start.
    const std::size_t n = melody.samples.size();
    const auto delay = static_cast<std::size_t>(0.75 * kBeat * kRate);
    std::vector<float> echo(n, 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i)
            echo[i] = melody.samples[i] + 0.35f * echo[(i + n - delay) % n];
    for (std::size_t i = 0; i < n; ++i) mix.samples[i] += echo[i];

    return makeClip("backgroud", mix.samples, 0.6f, true);
}

} // namespace scene::audio
