#pragma once
#include <string>

struct SDL_Window;

namespace backends {

/// X errors while the window and its GL context are made, on SDL's X11 driver.
/// Xlib's own handler would end the program with its report (a driver that
/// cannot make the context answers BadValue); this one keeps the first error
/// so that the game can say what is missing. One at a time.
class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    /// Waits for the server's answers to what was sent for `window`; returns
    /// the first error since the last call, or empty.
    std::string collect(SDL_Window* window);

private:
    bool active_;
    void (*previous_)() = nullptr;  // Xlib's handler type, kept out of this header
};

} // namespace backends
