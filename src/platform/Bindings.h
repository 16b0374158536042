#pragma once
// Which physical key or gamepad button gives which game key (host::Key). The
// player may change every entry; the table refuses a key or button that
// already serves another action, so one press never means two things.
//
// Keyboard keys are USB HID usage numbers, which are SDL's scancodes, so the
// table works by key position whatever the layout. Gamepad buttons use the
// standard controller layout, numbered as SDL numbers them; the two triggers
// count as buttons of their own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Input.h"

namespace host {

class Store;

/// Standard gamepad buttons (SDL_GameControllerButton's order).
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

/// The analog triggers, bound like buttons ("LT", "RT"): the window presses
/// one once it is pulled far enough. Their codes lie past every button SDL
/// numbers, so they never meet one.
enum class PadTrigger : std::uint8_t { Left = 32, Right = 33 };

/// A bindable game key: the name the settings show and the stem of its profile keys.
struct ActionInfo {
    Key key;
    const char* id;    ///< "left": stored as "keyleft" and "padleft"
    const char* name;  ///< "Left", shown to the player
};

/// Every bindable key in the order the settings list them.
const std::array<ActionInfo, static_cast<std::size_t>(Key::Count)>& actions();
const ActionInfo& actionInfo(Key k);

/// The shown name of a keyboard code ("Left", "A", "F2", "Left Shift"), or
/// empty for a code the game does not bind.
std::string_view keyName(int code);
/// The code of a shown keyboard name (as `keyName` gives it), if any.
std::optional<int> keyCode(std::string_view name);
std::string_view padButtonName(int button);
std::optional<int> padButtonCode(std::string_view name);
/// Either device's name for a code.
std::string_view inputName(Device d, int code);

class Bindings {
public:
    /// Keys or buttons one action may hold per device.
    static constexpr int kSlots = 2;
    using Slots = std::array<int, kSlots>;  ///< -1: empty

    Bindings() { resetDefaults(); }

    void resetDefaults();
    static Slots defaults(Key action, Device d);

    /// The codes of `action` on the device; -1 marks an empty slot.
    const Slots& codes(Key action, Device d) const;
    /// "Left, A"; "none" when the action has no key on the device.
    std::string describe(Key action, Device d) const;
    /// The action a key or button gives, if any.
    std::optional<Key> actionFor(Device d, int code) const;

    struct Outcome {
        bool bound = false;
        std::optional<Key> takenBy;  ///< refused: the action already holding the code
    };
    /// Makes `code` the only key (or button) of `action` on the device. A code
    /// another action holds, or one the game has no name for, is refused and
    /// nothing changes.
    Outcome bind(Key action, Device d, int code);

    /// The frame's feed: a physical key or button went down or up. The code
    /// is noted for a settings screen waiting for a key (`Input::lastCode`),
    /// and the action bound to it, if any, goes down or up.
    void press(Device d, int code, Input& in) const;
    /// A settings screen waits for the key to bind: presses are noted in
    /// `Input::codePressed` only, so no menu or move acts on them.
    bool capturing = false;
    void release(Device d, int code, Input& in) const;

    /// Profile keys "key<id>" and "pad<id>" hold the shown names, comma
    /// separated ("Left,A"). A value that does not parse, or that gives a code
    /// to two actions, falls back to the defaults with a log line.
    void load(Store& store);
    /// Writes every action's keys (and flushes).
    void save(Store& store) const;
    static std::string storeKey(Key action, Device d);

private:
    std::array<std::array<Slots, 2>, static_cast<std::size_t>(Key::Count)> codes_{};
};

} // namespace host
