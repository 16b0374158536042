#pragma once
// Replays: a recording holds what a run depends on (the game's version, the
// seed, the screen, the profile as it was at the start) and every frame's
// input with its frame time; playing it back feeds the same input on the same
// frame times into a game started the same way, on a copy of the recorded
// profile in memory, and ends in the same state. A recording of another
// version of the game, or of another build of its sources, is refused: it
// would drift apart silently.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace app {

/// What a replay starts from.
struct ReplayStart {
    std::string version;
    std::string build;  ///< read from a recording; a recording names the build that writes it
    std::uint64_t seed = 1;
    double dt = 1.0 / 60;  ///< a headless run's frame time (each frame's own is recorded too)
    int width = 1280, height = 720;
    bool autopilot = false;  ///< recorded with the autopilot playing (its presses are in the input)
    /// The profile's keys: an integer, or (second true) a text.
    struct Value {
        std::string key;
        bool text = false;
        std::int64_t number = 0;
        std::string string;
    };
    std::vector<Value> profile;
};

/// The state a replay must end in: the run, the runner, the track and the
/// profile, as one JSON text.
std::string replayState(host::Engine& engine);

/// Writes a recording as the game runs; add it as the last frame driver, so
/// that it sees what the others fed.
class Recorder : public host::FrameDriver {
public:
    /// Opens `path` and writes the start; false with `error` set when it cannot.
    bool open(const std::string& path, const ReplayStart& start, host::Store& profile, std::string& error);
    void beforeFrame(host::Engine& engine, double& unscaledDt) override;
    /// Writes the final state and closes; false when the file could not be written.
    bool finish(host::Engine& engine, std::string& error);

private:
    std::ofstream out_;
    std::string path_;
    long long frame_ = 0;
    std::string last_;  // the last frame line written, without its frame number
    bool open_ = false;
};

/// Plays a recording back: every frame's input and focus change are the
/// recorded ones, whatever the window or the script fed.
class Replayer : public host::FrameDriver {
public:
    /// Reads `path`; false with `error` set for a file that cannot be read,
    /// is not a recording, or was recorded by another version or build.
    bool load(const std::string& path, std::string& error);
    const ReplayStart& start() const { return start_; }
    /// Frames in the recording.
    long long frames() const { return frames_; }
    bool done() const { return next_ >= frames_; }
    const std::string& finalState() const { return final_; }
    void beforeFrame(host::Engine& engine, double& unscaledDt) override;

private:
    struct FrameInput {
        long long frame;
        double dt;
        host::Input input;
        int background;
    };
    ReplayStart start_;
    std::vector<FrameInput> changes_;  // frames whose input differs from the frame before, edges cleared
    std::size_t cursor_ = 0;
    long long next_ = 0;
    long long frames_ = 0;
    std::string final_;
    FrameInput current_{};
};

/// Puts `start`'s profile into `store` (an empty one).
void fillProfile(host::Store& store, const ReplayStart& start);

} // namespace app
