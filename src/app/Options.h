#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCannotStart = 1;  ///< the profile, the script file or the window cannot be opened
                                            ///< (or a screenshot cannot be written)
inline constexpr int kExitUsage = 2;        ///< a bad option, or a script line that is bad or fails
inline constexpr int kExitReplayDiffers = 3;  ///< a replay ended in another state than the recording

/// The shortest headless frame time: shorter ones would leave the clock standing.
inline constexpr double kMinDt = 0.0001;
/// The largest window side; the GL driver may allow less (the window is then held to its limit).
inline constexpr int kMaxWindowSide = 8192;

/// Where the sound goes: the sound card (OpenAL), or nowhere.
enum class AudioChoice { Default, OpenAl, Null };

/// The command line.
struct Options {
    bool headless = false;
    std::string script;          ///< a file, or "-" for standard input; empty for none
    double dt = 1.0 / 60;        ///< fixed frame time of headless runs, seconds
    std::uint64_t seed = 1;
    std::string profile;         ///< empty: the default location; ":memory:" keeps it in memory
    int width = 1280, height = 720;  ///< window size; the headless screen size too
    bool fullscreen = false;
    bool windowGiven = false;    ///< --window was given: it wins over the size the profile kept
    std::string screenshot;      ///< window runs: PNG written after `after` seconds, then the program ends
    double after = -1;           ///< window runs: seconds of game time before ending; negative: until closed
    bool stats = false;          ///< window runs: one JSON line of frame statistics at exit
    AudioChoice audio = AudioChoice::Default;  ///< default: OpenAL for a window, none headless
    bool mute = false;           ///< no sound this session; the stored setting stays as it is
    bool autopilot = false;      ///< the autopilot plays (in a script, from the first line)
    std::string record;          ///< write a recording of the run to this file
    std::string replay;          ///< play this recording back (headless with --headless, else in the window)
    bool help = false;
    bool version = false;
    std::string writeIcon;       ///< a folder: write the icon at every size there and end
    /// Store this as the address the online check fetches ("" clears it), then end.
    std::optional<std::string> connectivityAddress;
};

/// Parses argv; false with `error` set on a bad option.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
/// True when the run should open the audio device.
bool wantsAudioDevice(const Options& o);
/// The text of --help.
std::string usage();
/// The program's version, "MAJOR.MINOR.PATCH".
const char* version();
/// A hash of the sources the program was built from, the same for every
/// build type: builds with the same one play a recording the same way.
const char* sourceId();

} // namespace app
