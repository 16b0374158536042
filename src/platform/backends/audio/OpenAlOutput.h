#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace backends {

struct OpenAlSettings {
    /// Voices made once at start-up and reused for every play.
    int voices = 32;
    /// Hold each frame back to real time, so that a headless run, which would
    /// run far ahead, sounds as it plays.
    bool paced = false;
};

/// The audio output on OpenAL Soft: one device and context, a fixed pool of
/// sources, one buffer per clip uploaded at its first play. Returns null with
/// `why` set when no device can be opened. A device that goes away later
/// leaves an output that is silent and says so once in the log.
std::unique_ptr<host::AudioOutput> openOpenAl(const OpenAlSettings& settings, std::string& why);

} // namespace backends
