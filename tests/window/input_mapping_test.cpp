#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <functional>
#include <SDL2/SDL_scancode.h>

#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backends/InputMapping.h"

using backends::PointerTracker;
using backends::StickAxis;
using backends::Viewport;
using host::Input;
using host::Key;
using host::vec2;

TEST(KeyMapping, SdlKeysAndControllerButtonsReachTheDefaultBindings) {
    const host::Bindings b;
    const struct { int scancode; std::optional<Key> key; } keys[] = {
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_A, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_D, Key::Right},     {SDL_SCANCODE_UP, Key::Up},      {SDL_SCANCODE_W, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},   {SDL_SCANCODE_S, Key::Down},     {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_F2, Key::Settings}, {SDL_SCANCODE_F11, Key::Fullscreen}, {SDL_SCANCODE_LSHIFT, Key::Dash},
        {SDL_SCANCODE_E, Key::Dash},      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_Q, std::nullopt}, {SDL_SCANCODE_Z, std::nullopt},
        {SDL_SCANCODE_B, Key::Board},
    };
    for (const auto& k : keys) EXPECT_EQ(b.actionFor(host::Device::Keyboard, k.scancode), k.key) << "scancode " << k.scancode;
    EXPECT_EQ(host::keyName(SDL_SCANCODE_RSHIFT), "Right Shift");
    EXPECT_EQ(host::keyName(SDL_SCANCODE_KP_5), "Keypad 5");

    const struct { int button; std::optional<Key> key; } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_A, Key::Space},        {SDL_CONTROLLER_BUTTON_B, Key::Back},
        {SDL_CONTROLLER_BUTTON_START, Key::Escape},   {SDL_CONTROLLER_BUTTON_Y, Key::Dash},
        {SDL_CONTROLLER_BUTTON_BACK, Key::Settings},  {SDL_CONTROLLER_BUTTON_X, std::nullopt},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Board},
    };
    for (const auto& b2 : buttons) EXPECT_EQ(b.actionFor(host::Device::Gamepad, b2.button), b2.key) << b2.button;
    EXPECT_EQ(host::padButtonName(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "LB");
}

TEST(StickAxisInput, PressesOnceAtTheThresholdAndReleasesOnlyNearTheCentre) {
    Input in;
    // The first key belongs to negative values and the second to positive ones.
    StickAxis x(Key::Left, Key::Right);
    x.update(10000, in);  // inside the dead zone
    EXPECT_FALSE(in.held(Key::Right));
    x.update(25000, in);
    EXPECT_TRUE(in.pressed(Key::Right));
    in.endFrame();
    // Wobbling just under the press threshold neither releases nor presses again.
    x.update(18000, in);
    // Had 18000 released the key, this 25000 would count as a new press and the pressed check
    // below would fail.
    x.update(25000, in);
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_FALSE(in.pressed(Key::Right));
    // Flicked straight across: right lets go, left goes down.
    x.update(-30000, in);
    // One update has to do both halves of the change, or both directions would be held at once.
    EXPECT_FALSE(in.held(Key::Right));
    EXPECT_TRUE(in.pressed(Key::Left));
    x.update(0, in);
    EXPECT_FALSE(in.held(Key::Left));
    // This is the lowest value a signed 16-bit axis can report; its magnitude, 32768, does not fit
    // in that type.
    x.update(-32768, in);
    // An unplugged stick sends no centring value, so reset has to release the key without one.
    x.reset(in);  // unplugged while held
    EXPECT_FALSE(in.held(Key::Left));
}

// A trigger is a button: down past half-way, up only once let back under
// three tenths, so one resting near the threshold gives a single press.
TEST(TriggerInput, PressesPastTheThresholdAndReleasesOnlyWellBelowIt) {
    backends::TriggerButton t(host::PadTrigger::Right);
    const struct { int value; int change; } steps[] = {
        {0, 0},     {16000, 0},  // just short of half-way
        {16384, 1}, {15000, 0}, {16500, 0}, {11000, 0},  // wobbling about the threshold: still held
        {9500, -1}, {12000, 0}, {15500, 0},               // let go, then not far enough again
        {32767, 1}, {32767, 0}, {0, -1},
    };
    for (const auto& s : steps) EXPECT_EQ(t.update(s.value), s.change) << s.value;
    t.update(32767);
    EXPECT_EQ(t.reset(), -1) << "held when the pad went away";
    EXPECT_EQ(t.reset(), 0);

    // Through the bindings as the window passes it on: a bound trigger holds its action.
    host::Bindings b;
    ASSERT_TRUE(b.bind(Key::Dash, host::Device::Gamepad, t.code()).bound);
    Input in;
    for (int value : {5000, 20000, 14000, 25000, 3000}) {
        if (const int change = t.update(value); change > 0) b.press(host::Device::Gamepad, t.code(), in);
        else if (change < 0) b.release(host::Device::Gamepad, t.code(), in);
        EXPECT_EQ(in.held(Key::Dash), value >= 14000) << value;
    }
    EXPECT_EQ(in.device, host::InputDevice::Gamepad);
}

TEST(PointerInput, WindowPointsAreScaledToDrawablePixelsWithYUp) {
    // A high-DPI window: 640x360 points over 1280x720 pixels.
    const Viewport v{{640, 360}, {1280, 720}};
    // Window y runs down from the top and drawable y runs up from the bottom. With a scale of 1280
    // / 640 = 2, the point (320, 90) becomes x = 640 and y = 720 - 180 = 540.
    EXPECT_EQ(v.fromWindow({0, 0}), vec2(0, 720));
    EXPECT_EQ(v.fromWindow({320, 90}), vec2(640, 540));
    // Normalised points are fractions of the drawable: 0.25 * 1280 = 320, and y = 1 is the bottom
    // edge, hence 0.
    EXPECT_EQ(v.fromNormalized({0.25f, 1}), vec2(320, 0));
}

TEST(PointerInput, TheFirstOfMouseAndFingersOwnsThePointerUntilItLetsGo) {
    // Points and pixels are equal here, which leaves only the flip of y: the finger at (0.125,
    // 0.875) lands at 12.5 and 100 - 87.5 = 12.5. These fractions are exact in binary, so
    // comparing with == is sound.
    const Viewport v{{100, 100}, {100, 100}};
    Input in;
    PointerTracker p;
    p.fingerDown(7, {0.125f, 0.875f}, v, in);
    EXPECT_TRUE(in.pointer.pressed);
    EXPECT_EQ(in.pointer.position, vec2(12.5f, 12.5f));
    in.endFrame();
    // A second finger and the mouse are ignored while the first finger is down.
    p.fingerDown(8, {0.5f, 0.5f}, v, in);
    p.mouseDown({90, 90}, v, in);
    p.mouseMove({80, 80}, v, in);
    p.fingerMove(8, {0.6f, 0.6f}, v, in);
    EXPECT_FALSE(in.pointer.pressed);
    EXPECT_EQ(in.pointer.position, vec2(12.5f, 12.5f));
    // Finger 8 never owned the pointer, so lifting it must not release what finger 7 holds.
    p.fingerUp(8, {0.6f, 0.6f}, v, in);
    EXPECT_TRUE(in.pointer.held);
    p.fingerMove(7, {0.25f, 0.75f}, v, in);
    p.fingerUp(7, {0.25f, 0.75f}, v, in);
    EXPECT_TRUE(in.pointer.released);
    EXPECT_FALSE(in.pointer.held);
    EXPECT_EQ(in.pointer.position, vec2(25, 25));
    in.endFrame();
    // Now the mouse may take it; losing focus lets go of it.
    p.mouseDown({50, 25}, v, in);
    EXPECT_TRUE(in.pointer.pressed);
    EXPECT_EQ(in.pointer.position, vec2(50, 75));
    // The mouse owns the pointer now. If this finger were accepted, the position would become (50,
    // 50) and the check after the cancel would fail.
    p.fingerDown(9, {0.5f, 0.5f}, v, in);
    // cancel has no position of its own, so the release happens where the pointer was last seen.
    p.cancel(in);
    EXPECT_TRUE(in.pointer.released);
    EXPECT_EQ(in.pointer.position, vec2(50, 75));
    in.endFrame();
    p.mouseUp({50, 25}, v, in);  // its release after the cancel is no second release
    EXPECT_FALSE(in.pointer.released);
}

namespace {
// Keeps the calls in order, so a repeated notification shows up as an extra element.
struct PauseLog : host::Component {
    std::vector<bool> calls;
    void onApplicationPause(bool paused) override { calls.push_back(paused); }
};
} // namespace

TEST(BackgroundInput, FocusLossReachesTheGameOnceAndLetsGoOfWhatIsHeld) {
    host::Engine engine;
    engine.registerScene("s", [](host::Scene&) {});
    engine.loadScene("s");
    auto& log = engine.scene().createObject("log").addComponent<PauseLog>();
    backends::DeviceInput d;
    Input& in = engine.input();
    in.keyDown(Key::Left);
    d.pointer.mouseDown({5, 5}, d.viewport, in);
    // Negative is up on an SDL stick's y axis, so this holds Key::Up.
    d.stickY.update(-30000, in);
    engine.frame(1.0 / 60);

    // Focus lost, then minimised: one trip to the background.
    d.setBackground(true, engine);
    d.setBackground(true, engine);
    // This key went straight into Input and not through DeviceInput, so letting go has to cover
    // all held keys and not just those of the stick.
    EXPECT_FALSE(in.held(Key::Left));
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_FALSE(in.pointer.held);
    EXPECT_TRUE(in.pointer.released);
    engine.frame(1.0 / 60);
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    // Restored, then focus gained: one return.
    d.setBackground(false, engine);
    d.setBackground(false, engine);
    engine.frame(1.0 / 60);
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
}

// The hints show the controls of whatever gave the last press: a key, a
// controller button or stick push, or the pointer going down. Releases and a
// resting stick change nothing.
TEST(InputDevice, FollowsTheLastPress) {
    Input in;
    StickAxis x(Key::Left, Key::Right);
    // The steps share one Input and one stick and run in order, so each row starts from the device
    // the row before left. Rows whose device repeats the previous one check that the action did
    // not switch it: 8000 leaves Keyboard in place, and keyUp leaves Gamepad.
    const struct {
        const char* what;
        std::function<void()> act;
        host::InputDevice after;
    } steps[] = {
        {"a fresh game", [] {}, host::InputDevice::Pointer},
        {"a key", [&] { in.keyDown(Key::Right); }, host::InputDevice::Keyboard},
        {"a stick inside its dead zone", [&] { x.update(8000, in); }, host::InputDevice::Keyboard},
        {"a stick pushed", [&] { x.update(30000, in); }, host::InputDevice::Gamepad},
        {"a key let go", [&] { in.keyUp(Key::Right); }, host::InputDevice::Gamepad},
        {"the pointer down", [&] { in.pointerDown({5, 5}); }, host::InputDevice::Pointer},
        {"a controller button", [&] { in.keyDown(Key::Space, host::InputDevice::Gamepad); }, host::InputDevice::Gamepad},
    };
    for (const auto& s : steps) {
        s.act();
        // Ends the frame before the check, because device must outlast it, unlike the pressed
        // flags.
        in.endFrame();
        EXPECT_EQ(in.device, s.after) << "after " << s.what;
    }
}
