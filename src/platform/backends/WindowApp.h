#pragma once
// The game in a window: SDL2 for the window, input and game controllers, an
// OpenGL ES 3.0 context through libepoxy, the scene and UI renderers.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RunStats.h"

namespace host { class Engine; }

namespace backends {

using host::RunStats;

struct WindowOptions {
    int width = 1280, height = 720;  ///< window size in screen coordinates
    bool fullscreen = false;         ///< the desktop's resolution, borderless
    std::string screenshot;          ///< PNG written after `after` seconds, then the run ends
    double after = -1;               ///< seconds of game time before ending; negative: run until closed
    bool stats = false;              ///< print RunStats::json() on standard output at exit
    std::string programCache;        ///< folder of linked shader programs kept between starts; empty: none
    /// Start with the size, position and fullscreen state the profile kept
    /// from the last window (for what the command line left unset), and keep
    /// them there again at the end.
    bool rememberPlacement = false;
    bool sizeGiven = false, fullscreenGiven = false;  ///< the command line's choice wins over the stored one
    /// The window's icon for the taskbar: `iconSize` squared RGBA pixels, row 0 at the top; empty: none.
    std::vector<std::uint8_t> icon;
    int iconSize = 0;
    /// When the program started, for RunStats::firstFrameMs; unset: when runWindow is called.
    std::chrono::steady_clock::time_point started{};
};

/// Opens the window and runs `engine` until the window is closed, the game
/// quits or `after` has passed. Returns 0, or 1 with a message on standard
/// error naming what is missing (no display, no GL ES 3 context, a screenshot
/// that cannot be written).
int runWindow(host::Engine& engine, const WindowOptions& options);
/// The same, handing back the run's statistics.
int runWindow(host::Engine& engine, const WindowOptions& options, RunStats& stats);

} // namespace backends
