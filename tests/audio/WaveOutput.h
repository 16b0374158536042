#pragma once
// OpenAL Soft's wave-file writer as the audio device, so a test can hear what
// the game plays without a sound card. OpenAL Soft reads its configuration
// once per process, so the process has one file, which each output truncates
// when it opens and completes when it closes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "WaveAnalysis.h"
#include "platform/backends/audio/OpenAlOutput.h"

namespace wave {

inline const std::string& outputFile() {
    static const std::string file = [] {
        const auto dir = std::filesystem::temp_directory_path();
        const std::string tag = "sprintline-wave-" + std::to_string(getpid());
        const std::string conf = (dir / (tag + ".conf")).string(), out = (dir / (tag + ".wav")).string();
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\n[wave]\nfile=" << out << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        std::atexit([] {
            const auto d = std::filesystem::temp_directory_path();
            const std::string t = "sprintline-wave-" + std::to_string(getpid());
            std::filesystem::remove(d / (t + ".conf"));
            if (!std::getenv("SPRINTLINE_KEEP_WAVE")) std::filesystem::remove(d / (t + ".wav"));
        });
        return out;
    }();
    return file;
}

/// An OpenAL output writing the process's wave file, held to real time.
inline std::unique_ptr<host::AudioOutput> openWaveOutput() {
    outputFile();
    backends::OpenAlSettings s;
    s.paced = true;
    std::string why;
    return backends::openOpenAl(s, why);
}

/// What the last output wrote; read once it has been closed.
inline Sound recorded() { return read(outputFile()); }

} // namespace wave
