#pragma once
#include <string>

namespace host { class Store; }

namespace backends {

/// Where the window was and how big, kept in the profile between starts.
struct WindowPlacement {
    int width = 1280, height = 720;  ///< windowed size in screen coordinates
    bool hasPosition = false;        ///< false: the system places the window
    int x = 0, y = 0;                ///< windowed top-left corner on the desktop
    bool fullscreen = false;
};

/// The profile keys it is kept under.
inline constexpr const char* kWindowWidthKey = "windowwidth";
inline constexpr const char* kWindowHeightKey = "windowheight";
inline constexpr const char* kWindowXKey = "windowx";
inline constexpr const char* kWindowYKey = "windowy";
inline constexpr const char* kWindowFullscreenKey = "windowfullscreen";

/// The stored placement over `defaults`. A value that is text or out of range
/// keeps its default and says so in the log; the position is taken only as a pair.
WindowPlacement loadPlacement(host::Store& store, const WindowPlacement& defaults);
/// Stores every field (the position only when it has one).
void savePlacement(host::Store& store, const WindowPlacement& placement);

} // namespace backends
