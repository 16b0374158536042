#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

/// A sound in memory: mono 16-bit samples. Clips are made by the program and
/// shared by the players that use them; they never change once made.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;             ///< samples per second
    std::vector<std::int16_t> samples;  ///< mono

    /// Length in seconds.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace host
