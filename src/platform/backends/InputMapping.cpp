/*
 * Turns raw stick, trigger, mouse and touch readings into key and pointer calls on the host's
 * Input. Sticks and triggers remember whether they are held and report only changes, while the
 * tracker gives the one pointer to whichever device pressed first, converting its positions
 * through the viewport. DeviceInput ties them together: on a switch to the background it releases
 * everything held before the engine is told.
 */
#include "platform/backends/InputMapping.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "platform/Engine.h"

namespace backends {

using host::Key;

// The bindings number keys and buttons as SDL does.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_LEFT == 80 && SDL_SCANCODE_F11 == 68 && SDL_SCANCODE_LSHIFT == 225);
// A spot check that a plain cast between the two button numberings holds; a change on either side
// stops the build here.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(host::PadButton::A) &&
              SDL_CONTROLLER_BUTTON_BACK == static_cast<int>(host::PadButton::Back) &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(host::PadButton::DpadRight));

void StickAxis::update(int value, host::Input& input) {
    const float v = static_cast<float>(value) / 32767.0f;
    int want = held_;
    if (held_ == 0) {
        if (v <= -kPress) want = -1;
        else if (v >= kPress) want = 1;
    } else if (held_ * v < kRelease) {
        // Back toward the centre, or flicked straight across to the other side.
        want = v <= -kPress ? -1 : v >= kPress ? 1 : 0;
    }
    if (want == held_) return;
    if (held_ != 0) input.keyUp(held_ < 0 ? negative_ : positive_);
    if (want != 0) input.keyDown(want < 0 ? negative_ : positive_, host::InputDevice::Gamepad);
    held_ = want;
}

void StickAxis::reset(host::Input& input) {
    if (held_ != 0) input.keyUp(held_ < 0 ? negative_ : positive_);
    held_ = 0;
}

// Between the two thresholds the state stays as it was: 0.4 on the way up is not yet a press, and
// 0.4 on the way down is not yet a release.
int TriggerButton::update(int value) {
    const float v = static_cast<float>(value) / 32767.0f;
    if (!held_ && v >= kPress) {
        held_ = true;
        return 1;
    }
    if (held_ && v < kRelease) {
        held_ = false;
        return -1;
    }
    return 0;
}

int TriggerButton::reset() {
    const bool was = held_;
    held_ = false;
    return was ? -1 : 0;
}

host::vec2 Viewport::fromWindow(host::vec2 p) const {
    // The max keeps a window of zero size from dividing by zero. With a 1280x720 window and
    // 2560x1440 pixels, the point (100, 50) becomes (200, 1340).
    const host::vec2 scale = drawableSize / glm::max(windowSize, host::vec2(1));
    return {p.x * scale.x, drawableSize.y - p.y * scale.y};
}

host::vec2 Viewport::fromNormalized(host::vec2 p) const {
    return {p.x * drawableSize.x, (1 - p.y) * drawableSize.y};
}

void PointerTracker::mouseDown(host::vec2 p, const Viewport& v, host::Input& input) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    input.pointerDown(v.fromWindow(p));
}

void PointerTracker::mouseMove(host::vec2 p, const Viewport& v, host::Input& input) {
    // A hovering mouse still moves the pointer; a finger owns it while down.
    if (owner_ != Owner::Finger) input.pointerMove(v.fromWindow(p));
}

void PointerTracker::mouseUp(host::vec2 p, const Viewport& v, host::Input& input) {
    if (owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    input.pointerUp(v.fromWindow(p));
}

void PointerTracker::fingerDown(std::int64_t finger, host::vec2 p, const Viewport& v, host::Input& input) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Finger;
    finger_ = finger;
    input.pointerDown(v.fromNormalized(p));
}

void PointerTracker::fingerMove(std::int64_t finger, host::vec2 p, const Viewport& v, host::Input& input) {
    if (owner_ == Owner::Finger && finger == finger_) input.pointerMove(v.fromNormalized(p));
}

void PointerTracker::fingerUp(std::int64_t finger, host::vec2 p, const Viewport& v, host::Input& input) {
    // Other fingers end here, so lifting a second finger does not release the pointer the first
    // one holds.
    if (owner_ != Owner::Finger || finger != finger_) return;
    owner_ = Owner::None;
    input.pointerUp(v.fromNormalized(p));
}

void PointerTracker::cancel(host::Input& input) {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    // No event supplies a position here, so the release happens where the pointer last was.
    input.pointerUp(input.pointer.position);
}

void DeviceInput::releaseAll(host::Input& in) {
    // The sticks must forget their direction as well as lift the key: with held_ left at 1, a
    // stick still pushed would look unchanged and never press its key again.
    pointer.cancel(in);
    stickX.reset(in);
    stickY.reset(in);
    // What they held is let go below with every other key.
    leftTrigger.reset();
    rightTrigger.reset();
    for (std::size_t k = 0; k < in.keyHeld.size(); ++k)
        if (in.keyHeld[k]) in.keyUp(static_cast<host::Key>(k));
}

void DeviceInput::setBackground(bool b, host::Engine& engine) {
    if (b == background) return;
    background = b;
    if (b) releaseAll(engine.input());
    engine.setBackground(b);
}

} // namespace backends
