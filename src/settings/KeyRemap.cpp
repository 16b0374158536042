/*
 * Runs the wait for a new binding as a small state machine. begin opens the wait, update polls the
 * input until a tap, the time limit or a code from the right device ends it, and finish clears it,
 * redraws the labels and shows the outcome. The wait is held in waiting_ and mirrored in the
 * shared capturing flag: begin sets both, finish and onDisable clear both, and a new way out has
 * to do the same or the keys stay captured.
 */
#include "settings/KeyRemap.h"

#include <string>

void KeyRemap::onEnable() {
    waiting_.reset();
    refresh();
    if (status) status->text = "Press a key or button to change it";
}

void KeyRemap::onDisable() {
    // Leaving the page mid-wait keeps what was there and gives the keys back.
    waiting_.reset();
    host::bindings().capturing = false;
}

void KeyRemap::begin(host::Key action, host::Device device) {
    waiting_ = Waiting{action, device, host::time().frameCount(), host::time().unscaledTime()};
    host::bindings().capturing = true;
    refresh();
    if (status)
        status->text = std::string(device == host::Device::Keyboard ? "Press a key for " : "Press a button for ") +
                       host::actionInfo(action).name;
}

void KeyRemap::resetDefaults() {
    host::bindings().resetDefaults();
    host::bindings().save(host::store());
    finish("Every key and button is back to its default");
}

void KeyRemap::update() {
    if (!waiting_) return;
    const host::Input& in = host::input();
    const Waiting w = *waiting_;
    // Tested before the key, so a tap and a key press in the same frame change nothing.
    if (in.pointer.pressed) {
        finish("Nothing changed");
        return;
    }
    // A wait begun at 12.0 ends in the first update at 17.0 or later.
    if (host::time().unscaledTime() - w.since >= kWaitSeconds) {
        finish("Nothing changed");
        return;
    }
    // A code from the other device is ignored and the wait goes on.
    if (!in.codePressed || in.codePressed->device != w.device || host::time().frameCount() == w.frame) return;
    const int code = in.codePressed->code;
    host::Bindings& b = host::bindings();
    const std::string name(host::inputName(w.device, code));
    const host::Bindings::Outcome out = b.bind(w.action, w.device, code);
    // Only a bound key is written to the store. The two refusals also end the wait, so another try
    // needs a new begin.
    if (out.bound) {
        b.save(host::store());
        finish(std::string(host::actionInfo(w.action).name) + ": " + name);
    } else if (out.takenBy) {
        finish(name + " is already " + host::actionInfo(*out.takenBy).name);
    } else {
        finish("That key cannot be used");
    }
}

void KeyRemap::finish(const std::string& message) {
    waiting_.reset();
    host::bindings().capturing = false;
    refresh();
    if (status) status->text = message;
}

void KeyRemap::refresh() {
    const host::Bindings& b = host::bindings();
    for (std::size_t i = 0; i < host::actions().size(); ++i) {
        const host::ActionInfo& a = host::actions()[i];
        const bool waitsHere = waiting_ && waiting_->action == a.key;
        if (ui::Text* t = keyTexts[i].get())
            t->text = waitsHere && waiting_->device == host::Device::Keyboard ? "..." : b.describe(a.key, host::Device::Keyboard);
        if (ui::Text* t = padTexts[i].get())
            t->text = waitsHere && waiting_->device == host::Device::Gamepad ? "..." : b.describe(a.key, host::Device::Gamepad);
    }
}
