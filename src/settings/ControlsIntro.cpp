/*
 * Runs the controls card by polling once a frame: it waits until the main menu stands alone, opens
 * the card unless the profile says it was seen, rewrites it when the player changes device, and
 * closes it once the menu is covered or left. done_ stops the polling for this session and the
 * stored flag does so for later ones. That flag is written on closing, not on opening, so a card
 * still open when the program ends is shown again next time.
 */
#include "settings/ControlsIntro.h"

#include <string>

#include "flow/UImanager.h"
#include "platform/Bindings.h"
#include "runner/Playermuving.h"

namespace {

bool shown(const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); }

std::string keys(host::Key k, host::Device d) { return host::bindings().describe(k, d); }

// Both keys' bindings, the empty one left out.
std::string either(host::Key a, host::Key b, host::Device d) {
    // "none" is the text compared against for a key with no binding; when both are unbound the
    // result is "none" as well.
    const std::string x = keys(a, d), y = keys(b, d);
    if (y == "none") return x;
    return x == "none" ? y : x + ", " + y;
}

/// The main menu with nothing over it.
bool menuAlone(const UImanager& f) {
    return shown(f.panelmain) && !shown(f.paneloading) && !shown(f.showsetting) && !shown(f.showbuyvaninthemain) &&
           !shown(f.shoppanel) && !Playermuving::isplay;
}

} // namespace

void ControlsIntro::update() {
    if (done_ || !card) return;
    UImanager* flow = UImanager::uimanager.get();
    // done_ stays false here, so the check is simply repeated next frame.
    if (!flow) return;
    host::Store& store = host::store();
    if (!open()) {
        if (!menuAlone(*flow)) return;
        // The type is checked before the number is read; text, or any number but 1, counts as not
        // yet seen.
        if (store.hasKey(kStoreKey) && !store.isText(kStoreKey) && store.getInt(kStoreKey) == 1) {
            done_ = true;
            return;
        }
        // Filled in before it is activated, so the card never appears with old text.
        write(Device::Keyboard);
        card->setActive(true);
        return;
    }
    // Shown once: whatever takes the menu away takes the card with it.
    if (!menuAlone(*flow)) {
        close();
        return;
    }
    // Until something is pressed the keyboard's are shown: this is a desktop game.
    const host::Input& in = host::input();
    bool pressed = in.pointer.pressed || in.codePressed.has_value();
    for (bool k : in.keyPressed) pressed |= k;
    if (!pressed) return;
    // A key or button pressed counts even when nothing is bound to it.
    Device d = in.device == host::InputDevice::Pointer   ? Device::Pointer
               : in.device == host::InputDevice::Gamepad ? Device::Gamepad
                                                         : Device::Keyboard;
    // The code just pressed outranks the device the input reports, and turns even a Pointer
    // reading into keyboard or gamepad.
    if (in.codePressed) d = in.codePressed->device == host::Device::Gamepad ? Device::Gamepad : Device::Keyboard;
    if (d != device_) write(d);
}

void ControlsIntro::close() {
    done_ = true;
    if (card) card->setActive(false);
    // Flushed at once, so the card stays away even if the game ends abruptly afterwards.
    host::store().setInt(kStoreKey, 1);
    host::store().flush();
}

void ControlsIntro::write(Device d) {
    device_ = d;
    using host::Key;
    // The order here is the order of `lines`. The pointer's last entry is empty on purpose: it
    // blanks the eighth line, which would otherwise keep the "Settings" text.
    std::array<std::string, kLines> text;
    std::string title;
    if (d == Device::Pointer) {
        title = "MOUSE OR TOUCH";
        text = {"Swipe \u2190 \u2192: lane", "Swipe \u2191: jump", "Swipe \u2193: roll", "Double tap: board",
                "Tap: the buttons", "Pause: top right", "Dash: tap the gauge", ""};
    } else {
        const host::Device dev = d == Device::Gamepad ? host::Device::Gamepad : host::Device::Keyboard;
        title = d == Device::Gamepad ? "GAMEPAD (THE STICK MOVES)" : "KEYBOARD";
        text = {"Left: " + keys(Key::Left, dev), "Right: " + keys(Key::Right, dev),
                "Jump: " + either(Key::Up, Key::Space, dev), "Roll: " + either(Key::Down, Key::Back, dev),
                "Dash: " + keys(Key::Dash, dev), "Pause: " + keys(Key::Escape, dev),
                "Board: " + keys(Key::Board, dev), "Settings: " + keys(Key::Settings, dev)};
    }
    if (heading) heading->text = title;
    for (std::size_t i = 0; i < kLines; ++i)
        if (ui::Text* t = lines[i].get()) t->text = text[i];
}
