#pragma once
// Small building blocks for the game's synthesized sounds: a single-cycle
// wavetable oscillator with an envelope, noise, and a resonant filter. Every
// sound is written into a float buffer and turned into a clip at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace scene::audio {

inline constexpr int kRate = 44100;

/// One cycle of a waveform made of harmonics, read with linear interpolation.
class Wavetable {
public:
    /// `harmonics[i]` is the amplitude of harmonic i + 1.
    explicit Wavetable(std::initializer_list<float> harmonics);
    /// The waveform at `phase` cycles (0..1).
    float at(float phase) const {
        const float x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = x - static_cast<float>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

private:
    static constexpr int kSize = 2048;
    float table_[kSize + 1];
};

/// Attack, decay towards a sustain level, and release after the held time.
/// Every note starts and ends at zero, so no note clicks.
struct Envelope {
    float attack = 0.005f;   ///< seconds, linear
    float decay = 0.2f;      ///< seconds, time constant of the fall towards sustain
    float sustain = 0.5f;    ///< level, 0..1
    float release = 0.05f;   ///< seconds, linear, after the held time
};

/// A mono float buffer; writes past its end wrap to its start when `wraps`
/// (a loop whose tails ring into its beginning).
struct Buffer {
    explicit Buffer(double seconds, bool wraps = false)
        : samples(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0f), wraps(wraps) {}
    std::vector<float> samples;
    bool wraps;
    void add(std::size_t i, float v) {
        if (i < samples.size()) samples[i] += v;
        else if (wraps) samples[i % samples.size()] += v;
    }
};

/// Adds a note of `freq` Hz held for `held` seconds from `start`, with an
/// optional glide to `freq * glideTo` over the note and vibrato.
struct Note {
    double start = 0;
    float held = 0.2f;
    float freq = 440;
    float amp = 0.3f;
    float glideTo = 1;       ///< frequency factor reached at the end of the held time
    float vibratoHz = 0;
    float vibratoDepth = 0;  ///< fraction of the frequency
};
void addNote(Buffer& out, const Wavetable& wave, const Envelope& env, const Note& n);

/// Frequency of a MIDI note number (69 = A 440 Hz).
float midiHz(float note);

/// Deterministic white noise, -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : s_(seed ? seed : 1) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(s_)) * (1.0f / 2147483648.0f);
    }

private:
    std::uint32_t s_;
};

/// A state-variable filter (low, band and high pass at once).
class Filter {
public:
    /// `cutoff` in Hz, `q` about 0.5 (soft) to 10 (ringing).
    void set(float cutoff, float q);
    void run(float in) {
        low_ += f_ * band_;
        const float high = in - low_ - damp_ * band_;
        band_ += f_ * high;
        high_ = high;
    }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float f_ = 0.1f, damp_ = 1, low_ = 0, band_ = 0, high_ = 0;
};

/// The finished clip: scaled so that its loudest sample is `peak`, with short
/// fades at both ends unless it loops.
host::ClipPtr makeClip(std::string name, std::vector<float>& samples, float peak, bool loops = false);

} // namespace scene::audio
