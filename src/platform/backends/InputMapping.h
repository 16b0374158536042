#pragma once
// How raw device input becomes the host's Input: the stick's directions, the
// triggers as buttons and which mouse or finger is the primary pointer (keys
// and buttons go through the engine's Bindings). Nothing here touches SDL, so the rules can be
// checked without a window; the event loop passes SDL's numbers in.
#include <cstdint>
#include <optional>

#include "platform/Bindings.h"
#include "platform/Input.h"

namespace host { class Engine; }

namespace backends {

/// One stick axis as two digital directions. A direction goes down when the
/// axis passes `press` and up again only once it falls back under `release`,
/// so a stick resting near the threshold does not chatter.
class StickAxis {
public:
    StickAxis(host::Key negative, host::Key positive) : negative_(negative), positive_(positive) {}
    /// `value` is SDL's axis reading, -32768..32767.
    void update(int value, host::Input& input);
    void reset(host::Input& input);

    static constexpr float kPress = 0.6f;
    static constexpr float kRelease = 0.35f;

private:
    host::Key negative_, positive_;
    int held_ = 0;  // -1, 0 or +1
};

/// An analog trigger as a button: it goes down once pulled past `kPress` and
/// up again only once let back under `kRelease`, so a trigger resting near the
/// threshold does not chatter.
class TriggerButton {
public:
    explicit TriggerButton(host::PadTrigger trigger) : code_(static_cast<int>(trigger)) {}
    /// `value` is SDL's trigger reading, 0..32767. Gives +1 when the button
    /// went down, -1 when it went up, 0 otherwise.
    int update(int value);
    /// Lets go (the pad went away): -1 when it was down.
    int reset();
    /// The button code the bindings know it by.
    int code() const { return code_; }

    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.3f;

private:
    int code_;
    bool held_ = false;
};

/// The window's size in screen coordinates and its drawable size in pixels;
/// they differ on high-DPI screens.
struct Viewport {
    host::vec2 windowSize{1280, 720};
    host::vec2 drawableSize{1280, 720};

    /// A point in window coordinates (origin top-left, y down) as drawable
    /// pixels with the origin bottom-left and y up, as the UI works.
    host::vec2 fromWindow(host::vec2 p) const;
    /// A touch point normalised to 0..1 over the window (origin top-left).
    host::vec2 fromNormalized(host::vec2 p) const;
};

/// Chooses the primary pointer: the mouse's left button, or the first finger
/// on a touch screen. While one of them is down the other is ignored, and
/// only the finger that went down first is followed until it lifts.
class PointerTracker {
public:
    void mouseDown(host::vec2 windowPos, const Viewport& v, host::Input& input);
    void mouseMove(host::vec2 windowPos, const Viewport& v, host::Input& input);
    void mouseUp(host::vec2 windowPos, const Viewport& v, host::Input& input);
    void fingerDown(std::int64_t finger, host::vec2 normalized, const Viewport& v, host::Input& input);
    void fingerMove(std::int64_t finger, host::vec2 normalized, const Viewport& v, host::Input& input);
    void fingerUp(std::int64_t finger, host::vec2 normalized, const Viewport& v, host::Input& input);
    /// Lets go of whatever is held (the window lost focus).
    void cancel(host::Input& input);

private:
    enum class Owner { None, Mouse, Finger } owner_ = Owner::None;
    std::int64_t finger_ = 0;
};

/// The devices' state between frames, and what going to the background does
/// to it.
struct DeviceInput {
    Viewport viewport;
    PointerTracker pointer;
    StickAxis stickX{host::Key::Left, host::Key::Right};
    StickAxis stickY{host::Key::Up, host::Key::Down};  // SDL's y grows downward
    TriggerButton leftTrigger{host::PadTrigger::Left};
    TriggerButton rightTrigger{host::PadTrigger::Right};
    bool background = false;

    /// Lets go of every held key, direction and the pointer.
    void releaseAll(host::Input& input);
    /// Focus lost, minimised or hidden (true), or back (false). Only a change
    /// reaches the engine; going away lets go of everything held, since the
    /// releases would reach another window.
    void setBackground(bool inBackground, host::Engine& engine);
};

} // namespace backends
