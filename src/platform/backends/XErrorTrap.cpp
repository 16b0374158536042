/*
 * Installs a process-wide X error handler for the object's lifetime and keeps the first error as
 * text in a string shared with collect, which empties it. On other video drivers Xlib is left
 * alone.
 */
#include "platform/backends/XErrorTrap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace backends {

namespace {
using Handler = int (*)(Display*, XErrorEvent*);

std::string first;

int keepFirst(Display* display, XErrorEvent* e) {
    if (first.empty()) {
        char text[256] = {};
        XGetErrorText(display, e->error_code, text, sizeof text);
        first = "X error " + std::string(text) + " in request " + std::to_string(e->request_code) + "." +
                std::to_string(e->minor_code);
    }
    return 0;
}
} // namespace

// The driver name is null before SDL video starts, which leaves the trap inactive.
XErrorTrap::XErrorTrap() : active_(SDL_GetCurrentVideoDriver() && std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    first.clear();
    if (active_) previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(keepFirst));
}

XErrorTrap::~XErrorTrap() {
    if (active_) XSetErrorHandler(reinterpret_cast<Handler>(previous_));
}

std::string XErrorTrap::collect(SDL_Window* window) {
    if (!active_) return {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // XSync waits until the server has handled the requests sent so far, so their errors reach
    // keepFirst before the swap; False keeps queued events.
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    std::string e;
    e.swap(first);
    return e;
}

} // namespace backends
