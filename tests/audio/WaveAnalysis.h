#pragma once
// Reading, writing and measuring sound: wave files (16-bit or float, any
// channel count, folded to mono), levels, the fundamental frequency, the level
// of one tone, and jumps between samples (which are heard as clicks).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace wave {

struct Sound {
    int rate = 0;
    std::vector<float> samples;  // mono, -1..1
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

inline Sound fromClip(const host::AudioClip& c) {
    Sound s;
    s.rate = c.sampleRate;
    s.samples.reserve(c.samples.size());
    for (std::int16_t v : c.samples) s.samples.push_back(static_cast<float>(v) / 32768.0f);
    return s;
}

/// Reads a RIFF wave file; an empty sound when it is not one. A file whose
/// writer did not finish its sizes is read to its end.
inline Sound read(const std::string& path) {
    Sound out;
    std::ifstream f(path, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return out;
    auto u16 = [&](std::size_t at) { std::uint16_t v; std::memcpy(&v, d.data() + at, 2); return v; };
    auto u32 = [&](std::size_t at) { std::uint32_t v; std::memcpy(&v, d.data() + at, 4); return v; };
    int format = 0, channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && body + 16 <= d.size()) {
            format = u16(body);
            channels = u16(body + 2);
            out.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE && body + 26 <= d.size()) format = u16(body + 24);  // the sub-format
        } else if (std::memcmp(d.data() + at, "data", 4) == 0 && channels > 0) {
            const std::size_t end = std::min<std::size_t>(d.size(), size ? body + size : d.size());
            const std::size_t frame = static_cast<std::size_t>(channels) * (bits / 8);
            for (std::size_t p = body; p + frame <= end; p += frame) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t s = p + static_cast<std::size_t>(c) * (bits / 8);
                    if (format == 3 && bits == 32) { float v; std::memcpy(&v, d.data() + s, 4); sum += v; }
                    else if (format == 1 && bits == 16) sum += static_cast<float>(static_cast<std::int16_t>(u16(s))) / 32768.0f;
                }
                out.samples.push_back(sum / static_cast<float>(channels));
            }
            return out;
        }
        at = body + size + (size & 1);
    }
    return out;
}

/// Writes mono 16-bit samples as a wave file.
inline bool write(const std::string& path, const host::AudioClip& c) {
    std::ofstream f(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(c.samples.size() * 2);
    f.write("RIFF", 4); put32(36 + bytes); f.write("WAVEfmt ", 8);
    put32(16); put16(1); put16(1); put32(static_cast<std::uint32_t>(c.sampleRate));
    put32(static_cast<std::uint32_t>(c.sampleRate) * 2); put16(2); put16(16);
    f.write("data", 4); put32(bytes);
    f.write(reinterpret_cast<const char*>(c.samples.data()), bytes);
    return static_cast<bool>(f);
}

/// The part of `s` from `from` to `to` seconds.
inline std::vector<float> span(const Sound& s, double from, double to) {
    const auto a = static_cast<std::size_t>(std::clamp(from, 0.0, s.seconds()) * s.rate);
    const auto b = static_cast<std::size_t>(std::clamp(to, 0.0, s.seconds()) * s.rate);
    return {s.samples.begin() + static_cast<long>(a), s.samples.begin() + static_cast<long>(std::max(a, b))};
}

inline double rms(const std::vector<float>& x) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

inline float peak(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::abs(v));
    return p;
}

/// The largest change from one sample to the next.
inline float largestStep(const std::vector<float>& x) {
    float m = 0;
    for (std::size_t i = 1; i < x.size(); ++i) m = std::max(m, std::abs(x[i] - x[i - 1]));
    return m;
}

/// The amplitude of a sine at `hz` in `x` (Goertzel, with a Hann window).
inline double toneLevel(const std::vector<float>& x, int rate, double hz) {
    if (x.empty()) return 0;
    const double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0, windowSum = 0;
    const double n = static_cast<double>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
        windowSum += hann;
        const double s0 = x[i] * hann + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / windowSum;
}

/// The fundamental frequency in Hz between `lowHz` and `highHz`, from the
/// normalised difference of the sound with itself shifted (0 when none).
inline double fundamental(const std::vector<float>& x, int rate, double lowHz, double highHz) {
    const int minLag = static_cast<int>(rate / highHz), maxLag = static_cast<int>(rate / lowHz) + 1;
    const int window = static_cast<int>(x.size()) - maxLag - 1;
    if (window < maxLag) return 0;
    std::vector<double> d(static_cast<std::size_t>(maxLag + 2), 0.0);
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        double sum = 0;
        for (int i = 0; i < window; ++i) {
            const double diff = x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i + lag)];
            sum += diff * diff;
        }
        d[static_cast<std::size_t>(lag)] = sum;
    }
    // Cumulative mean normalisation; the first dip under the threshold wins.
    std::vector<double> nd(d.size(), 1.0);
    double running = 0;
    for (std::size_t lag = 1; lag < d.size(); ++lag) {
        running += d[lag];
        nd[lag] = running > 0 ? d[lag] * static_cast<double>(lag) / running : 1;
    }
    int best = -1;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const auto l = static_cast<std::size_t>(lag);
        if (nd[l] < 0.2 && nd[l] <= nd[l - 1] && nd[l] <= nd[l + 1]) { best = lag; break; }
    }
    if (best < 0) {
        best = minLag;
        for (int lag = minLag; lag <= maxLag; ++lag)
            if (nd[static_cast<std::size_t>(lag)] < nd[static_cast<std::size_t>(best)]) best = lag;
    }
    const auto b = static_cast<std::size_t>(best);
    const double a = nd[b - 1], m = nd[b], c = nd[b + 1];
    const double shift = (a - 2 * m + c) != 0 ? 0.5 * (a - c) / (a - 2 * m + c) : 0;
    return rate / (best + shift);
}

} // namespace wave
