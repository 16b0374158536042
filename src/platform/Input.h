#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "platform/Math.h"

namespace host {

/// The game's keys: what a physical key or gamepad button means once the
/// bindings (platform/Bindings.h) have mapped it. Up and Down jump and roll in
/// a run and move the menu focus; Space jumps and presses the focused button;
/// Back (a gamepad's B) rolls, or goes back in a menu; Escape pauses, or goes
/// back; Enter presses the focused button; Board rides a hoverboard in a run.
enum class Key : std::uint8_t {
    Left, Right, Up, Down, Space, Escape, Enter, Back, Settings, Dash, Fullscreen, Board, Count
};

enum class Device : std::uint8_t { Keyboard, Gamepad };

/// The kind of device a press came from, the pointer included; the hints show
/// the controls of the last one.
enum class InputDevice : std::uint8_t { Pointer, Keyboard, Gamepad };

/// Input state for one frame; the backend fills it before the frame runs.
/// Pointer positions are screen pixels, origin bottom-left, y up.
struct Input {
    struct Pointer {
        vec2 position{0};
        bool pressed = false;   ///< went down this frame
        bool released = false;  ///< went up this frame
        bool held = false;
    } pointer;

    std::array<bool, static_cast<std::size_t>(Key::Count)> keyPressed{};  ///< went down this frame
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld{};
    vec2 screenSize{1280, 720};
    /// The device that gave the last press (pointer down, key, button or stick
    /// push); kept from frame to frame.
    InputDevice device = InputDevice::Pointer;

    /// The physical key or button that went down this frame, bound or not,
    /// for a settings screen that waits for one (keyboard: a USB HID usage
    /// number; gamepad: a PadButton).
    struct CodePress {
        Device device = Device::Keyboard;
        int code = -1;
    };
    std::optional<CodePress> codePressed;

    bool pressed(Key k) const { return keyPressed[static_cast<std::size_t>(k)]; }
    bool held(Key k) const { return keyHeld[static_cast<std::size_t>(k)]; }

    // The backends and the scenario runner feed the frame through their engine
    // (components see `host::input()`, which is read only).
    void pointerDown(vec2 p) { pointer.position = p; pointer.pressed = true; pointer.held = true; device = InputDevice::Pointer; }
    void pointerMove(vec2 p) { pointer.position = p; }
    void pointerUp(vec2 p) { pointer.position = p; pointer.released = true; pointer.held = false; }
    void keyDown(Key k, InputDevice from = InputDevice::Keyboard) {
        keyPressed[static_cast<std::size_t>(k)] = true;
        keyHeld[static_cast<std::size_t>(k)] = true;
        device = from;
    }
    void keyUp(Key k) { keyHeld[static_cast<std::size_t>(k)] = false; }
    /// Clears the per-frame edges once a frame has consumed them (the engine does).
    void endFrame() { pointer.pressed = pointer.released = false; keyPressed.fill(false); codePressed.reset(); }
};

} // namespace host
