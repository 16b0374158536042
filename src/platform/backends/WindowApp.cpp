#include "platform/backends/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/backends/Font.h"
#include "platform/backends/InputMapping.h"
#include "platform/backends/ScaledTarget.h"
#include "platform/render/DisplaySettings.h"
#include "platform/backends/Png.h"
#include "platform/backends/ProgramCache.h"
#include "platform/backends/SceneRenderer.h"
#include "platform/backends/UIRenderer.h"
#include "platform/backends/WindowPlacement.h"
#include "platform/backends/XErrorTrap.h"
#include "platform/ui/UISystem.h"

namespace backends {

namespace {

int fail(const std::string& what) {
    std::cerr << "sprintline: " << what << '\n';
    return 1;
}

std::string noDisplayMessage(const std::string& detail) {
    std::string m = "cannot open a window: ";
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        m += "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    else
        m += std::string("the display ") + (display && *display ? display : wayland) + " cannot be reached";
    if (!detail.empty()) m += " (SDL: " + detail + ")";
    m += ". Run under a desktop session or xvfb-run, or use --headless.";
    return m;
}

/// SDL's video subsystem, the window and its GL context, released in order.
struct Platform {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> pads;

    ~Platform() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
    }

    // A stored position whose title bar no display shows any more (a monitor
    // unplugged, a smaller desktop) is left to the system.
    static bool onADisplay(const WindowPlacement& at) {
        const SDL_Rect bar = {at.x, at.y, std::min(at.width, 64), 32};
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&bar, &bounds)) return true;
        }
        return false;
    }

    /// Where the window is now; the windowed size and position stay as they
    /// were while it is fullscreen, maximised or minimised.
    void readPlacement(WindowPlacement& at) const {
        const Uint32 flags = SDL_GetWindowFlags(window);
        at.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        SDL_GetWindowSize(window, &at.width, &at.height);
        SDL_GetWindowPosition(window, &at.x, &at.y);
        at.hasPosition = true;
    }

    void setIcon(const WindowOptions& o) {
        if (o.iconSize <= 0 || o.icon.size() != static_cast<std::size_t>(o.iconSize) * o.iconSize * 4) return;
        // SDL copies the pixels; it only reads them here.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(o.icon.data()), o.iconSize, o.iconSize,
                                                               32, o.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
        if (!icon) return;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    /// Window and context; multisampled when `multisample` and the driver can.
    std::optional<std::string> open(const WindowOptions& o, const WindowPlacement& at, bool multisample) {
        std::string error;
        XErrorTrap trap;
        for (int samples : {multisample ? 4 : 0, 0}) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (at.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
            if (at.hasPosition && onADisplay(at)) x = at.x, y = at.y;
            window = SDL_CreateWindow("Sprintline", x, y, at.width, at.height, flags);
            if (window) context = SDL_GL_CreateContext(window);
            const std::string xError = trap.collect(window);
            if (context && xError.empty()) {
                setIcon(o);
                return std::nullopt;
            }
            error = xError.empty() ? SDL_GetError() : xError;
            close();
        }
        return error;
    }
};

/// A rasteriser running on the CPU, where four samples per pixel would halve the frame rate.
bool softwareRenderer(const std::string& name) {
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (name.find(s) != std::string::npos) return true;
    return false;
}

double seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

/// Everything the event loop keeps between events.
struct InputState : DeviceInput {
    bool quit = false;
};

host::DisplaySettings* displaySettings() {
    for (host::DisplaySettings* d : host::DisplaySettings::all())
        if (d->isActiveAndEnabled() && !d->destroying()) return d;
    return nullptr;
}

/// Makes the window show what the display settings ask for. A new scene's
/// settings are first told what the window shows (the command line and the
/// fullscreen key may have had their say); after that a change of the
/// fullscreen setting switches the window, and the key's switch is written
/// back into the settings.
void followDisplaySettings(Platform& p, host::Ref<host::DisplaySettings>& shown, bool& vsync) {
    host::DisplaySettings* d = displaySettings();
    if (!d) return;
    const bool full = SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN;
    if (shown.get() != d) {
        shown = d;
        d->fullscreen = full;
    } else if (d->fullscreen != full) {
        SDL_SetWindowFullscreen(p.window, d->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (d->vsync != vsync && SDL_GL_SetSwapInterval(d->vsync ? 1 : 0) == 0) vsync = d->vsync;
}

/// A key or button went down: the game sees its binding, and the fullscreen
/// binding switches the window at once (it works on every screen).
void press(host::Device d, int code, Platform& p, host::Engine& engine) {
    engine.bindings().press(d, code, engine.input());
    if (engine.bindings().actionFor(d, code) == host::Key::Fullscreen) {
        const bool full = SDL_GetWindowFlags(p.window) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(p.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (host::DisplaySettings* shown = displaySettings()) shown->fullscreen = !full;
    }
}

void handle(const SDL_Event& e, InputState& s, Platform& p, host::Engine& engine) {
    host::Input& in = engine.input();
    const Viewport& v = s.viewport;
    switch (e.type) {
    case SDL_QUIT: s.quit = true; break;
    case SDL_KEYDOWN:
        if (!e.key.repeat) press(host::Device::Keyboard, e.key.keysym.scancode, p, engine);
        break;
    case SDL_KEYUP: engine.bindings().release(host::Device::Keyboard, e.key.keysym.scancode, in); break;
    // Touch-emulated mouse events are switched off, but a driver may still
    // send some: they carry the touch id and are left to the finger events.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            s.pointer.mouseDown({float(e.button.x), float(e.button.y)}, v, in);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            s.pointer.mouseUp({float(e.button.x), float(e.button.y)}, v, in);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) s.pointer.mouseMove({float(e.motion.x), float(e.motion.y)}, v, in);
        break;
    case SDL_FINGERDOWN: s.pointer.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, v, in); break;
    case SDL_FINGERMOTION: s.pointer.fingerMove(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, v, in); break;
    case SDL_FINGERUP: s.pointer.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, v, in); break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            p.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = p.pads.find(e.cdevice.which); it != p.pads.end()) {
            SDL_GameControllerClose(it->second);
            p.pads.erase(it);
            s.stickX.reset(in);
            s.stickY.reset(in);
            for (TriggerButton* t : {&s.leftTrigger, &s.rightTrigger})
                if (t->reset() < 0) engine.bindings().release(host::Device::Gamepad, t->code(), in);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: press(host::Device::Gamepad, e.cbutton.button, p, engine); break;
    case SDL_CONTROLLERBUTTONUP: engine.bindings().release(host::Device::Gamepad, e.cbutton.button, in); break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.stickX.update(e.caxis.value, in);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.stickY.update(e.caxis.value, in);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            TriggerButton& t = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? s.leftTrigger : s.rightTrigger;
            if (const int change = t.update(e.caxis.value); change > 0) press(host::Device::Gamepad, t.code(), p, engine);
            else if (change < 0) engine.bindings().release(host::Device::Gamepad, t.code(), in);
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: s.setBackground(true, engine); break;
    case SDL_APP_DIDENTERFOREGROUND: s.setBackground(false, engine); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: s.setBackground(true, engine); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: s.setBackground(false, engine); break;
        default: break;
        }
        break;
    default: break;
    }
}

} // namespace

int runWindow(host::Engine& engine, const WindowOptions& options) {
    RunStats stats;
    return runWindow(engine, options, stats);
}

int runWindow(host::Engine& engine, const WindowOptions& o, RunStats& stats) {
    const auto started = o.started == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::now() : o.started;
    // One pointer per touch: no mouse made up from fingers, no fingers from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Switching to another window must not iconify a fullscreen game.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(noDisplayMessage(SDL_GetError()));
    // With no display SDL falls back to drivers that show nothing; a window
    // nobody can see is only wanted when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_Quit();
        return fail(noDisplayMessage(""));
    }
    Platform platform;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) std::cerr << "sprintline: game controllers are unavailable: " << SDL_GetError() << '\n';
    // A software rasteriser is told by its context: the plain one comes first,
    // since making a context costs it a good part of the start.
    WindowPlacement placement;
    placement.width = o.width;
    placement.height = o.height;
    placement.fullscreen = o.fullscreen;
    const bool remember = o.rememberPlacement && engine.hasStore();
    if (remember) {
        const WindowPlacement stored = loadPlacement(engine.store(), placement);
        if (!o.sizeGiven) placement.width = stored.width, placement.height = stored.height;
        if (!o.fullscreenGiven) placement.fullscreen = stored.fullscreen;
        placement.hasPosition = stored.hasPosition;
        placement.x = stored.x;
        placement.y = stored.y;
    }
    auto error = platform.open(o, placement, false);
    if (!error && !softwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
        platform.close();
        error = platform.open(o, placement, true);
    }
    if (error)
        return fail("cannot create an OpenGL ES 3.0 context (SDL: " + *error +
                    "). Install Mesa's drivers (Debian: libgl1-mesa-dri libegl-mesa0) or a GL ES 3 capable driver.");
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30)
        return fail("the GL context is not OpenGL ES 3.0 or newer (got " +
                    std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ")");
    // A window larger than the driver can draw into would fail or crawl.
    {
        GLint renderbuffer = 0, viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        int most = 1 << 30;
        for (GLint limit : {renderbuffer, viewport[0], viewport[1]})
            if (limit > 0) most = std::min(most, static_cast<int>(limit));
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(platform.window, &w, &h);
        SDL_GL_GetDrawableSize(platform.window, &dw, &dh);
        if (dw > most || dh > most) {
            const double scale = std::min(static_cast<double>(most) / dw, static_cast<double>(most) / dh);
            const int nw = std::max(1, static_cast<int>(w * scale)), nh = std::max(1, static_cast<int>(h * scale));
            SDL_SetWindowSize(platform.window, nw, nh);
            std::cerr << "sprintline: the window is held to " << nw << "x" << nh
                      << ", the largest the GL driver draws (" << most << " pixels a side)\n";
        }
    }
    // Keys are read by position; no text entry, so no input-method window either.
    SDL_StopTextInput();
    bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) std::cerr << "sprintline: vsync is unavailable; frames are paced by a timer\n";
    stats.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    std::unique_ptr<Font> font;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UIRenderer> uiRenderer;
    std::unique_ptr<ScaledTarget> scaledTarget;
    std::unique_ptr<ProgramCache> programs;
    if (!o.programCache.empty()) programs = std::make_unique<ProgramCache>(o.programCache);
    // Programs are linked only while the renderers are made.
    ProgramCache::setCurrent(programs.get());
    try {
        font = std::make_unique<Font>();
        sceneRenderer = std::make_unique<SceneRenderer>();
        uiRenderer = std::make_unique<UIRenderer>(*font);
        scaledTarget = std::make_unique<ScaledTarget>();
    } catch (const std::exception& e) {
        ProgramCache::setCurrent(nullptr);
        return fail(std::string("cannot start the renderer: ") + e.what());
    }
    ProgramCache::setCurrent(nullptr);

    InputState input;
    auto readViewport = [&] {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(platform.window, &w, &h);
        SDL_GL_GetDrawableSize(platform.window, &dw, &dh);
        input.viewport.windowSize = {float(w), float(h)};
        input.viewport.drawableSize = {float(dw), float(dh)};
        engine.input().screenSize = input.viewport.drawableSize;
    };

    auto drawCalls = std::make_shared<int>(0);
    engine.probes().add("render.drawCalls", [drawCalls] { return host::Json(*drawCalls); });
    ui::DrawList drawList;
    // The UI is laid out before the scene is drawn, so that the scene is not
    // shaded where the UI's opaque shapes will hide it.
    sceneRenderer->afterClear = [&](host::vec2 target) {
        return uiRenderer->cover(drawList, input.viewport.drawableSize, target);
    };
    auto previousRender = std::move(engine.render);
    engine.render = [&](host::Scene& scene) {
        const host::vec2 size = input.viewport.drawableSize;
        ui::buildDrawList(scene, drawList);
        const host::DisplaySettings* display = displaySettings();
        sceneRenderer->drawShadows = !display || display->shadows;
        int calls = 0;
        if (display && display->renderScale < 1) {
            const host::vec2 scaled = ScaledTarget::scaledSize(size, display->renderScale);
            sceneRenderer->target = scaledTarget->begin(scaled);
            calls = sceneRenderer->draw(scene, scaled);
            scaledTarget->finish(size);
            sceneRenderer->target = 0;
            ++calls;
        } else {
            calls = sceneRenderer->draw(scene, size);
        }
        calls += uiRenderer->draw(drawList, size);
        *drawCalls = calls;
    };

    host::Ref<host::DisplaySettings> shown;  // the settings the window last followed
    int rc = 0;
    const bool timed = o.after >= 0 || !o.screenshot.empty();
    const double endAt = o.after >= 0 ? o.after : 0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true;
    while (!input.quit && !engine.quitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const double dt = first ? 1.0 / 60 : seconds(start - last);
        last = start;
        first = false;

        // Input is read just before the frame that uses it.
        readViewport();
        for (SDL_Event e; SDL_PollEvent(&e);) handle(e, input, platform, engine);
        if (input.quit) break;
        readViewport();
        followDisplaySettings(platform, shown, vsync);
        engine.frame(dt);

        const bool done = timed && engine.time().unscaledTime() >= endAt;
        if (done && !o.screenshot.empty()) {
            const int w = static_cast<int>(input.viewport.drawableSize.x), h = static_cast<int>(input.viewport.drawableSize.y);
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            // GL's rows start at the bottom; PNG's at the top.
            std::vector<std::uint8_t> flipped(pixels.size());
            const std::size_t row = static_cast<std::size_t>(w) * 4;
            for (int y = 0; y < h; ++y)
                std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y)), row,
                            flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
            for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
            if (std::string why; !writePng(o.screenshot, w, h, flipped, why))
                rc = fail("cannot write the screenshot " + o.screenshot + ": " + why);
        }
        SDL_GL_SwapWindow(platform.window);
        const Uint64 end = SDL_GetPerformanceCounter();
        if (stats.frameMs.empty())
            stats.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        stats.frameMs.push_back(seconds(end - start) * 1000);
        stats.drawCalls.push_back(*drawCalls);
        if (done) break;

        // Vsync paces the loop on a real screen; without it, wait for the next frame's turn.
        const int fps = engine.time().targetFrameRate();
        if (fps > 0) {
            const double left = 1.0 / fps - seconds(SDL_GetPerformanceCounter() - start);
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }

    if (remember) {
        platform.readPlacement(placement);
        savePlacement(engine.store(), placement);
    }
    engine.render = std::move(previousRender);
    uiRenderer.reset();
    scaledTarget.reset();
    sceneRenderer.reset();
    if (o.stats) std::cout << stats.json() << std::endl;
    return rc;
}

} // namespace backends
