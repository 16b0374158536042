/*
 * Exercises the table that turns keyboard and gamepad codes into actions. Tests look up a code by
 * its name, hand it to bind or press, and read the result back through actionFor, describe or an
 * Input. The last tests pass the table through an in-memory store: save writes one text per action
 * and device, and load either takes the stored lists or drops them for the defaults and logs a
 * line. Each test builds its own Bindings, so a remap in one does not reach another.
 */
#include <gtest/gtest.h>

#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"

using host::Bindings;
using host::Device;
using host::Key;
using host::PadButton;

namespace {
constexpr int pad(PadButton b) { return static_cast<int>(b); }
// The name must be one that keyCode knows, because the optional is dereferenced unchecked; the
// test of an unknown name calls host::keyCode directly.
int code(const char* name) { return *host::keyCode(name); }
} // namespace

TEST(Bindings, DefaultsGiveTheMovesMenusAndDashTheirKeysAndButtons) {
    const Bindings b;
    // A nullopt key marks a code that has a name but no default action, such as Q.
    const struct { Device device; const char* name; std::optional<Key> key; } cases[] = {
        {Device::Keyboard, "Left", Key::Left},        {Device::Keyboard, "A", Key::Left},
        {Device::Keyboard, "Right", Key::Right},      {Device::Keyboard, "D", Key::Right},
        {Device::Keyboard, "Up", Key::Up},            {Device::Keyboard, "W", Key::Up},
        {Device::Keyboard, "Down", Key::Down},        {Device::Keyboard, "S", Key::Down},
        {Device::Keyboard, "Space", Key::Space},      {Device::Keyboard, "Escape", Key::Escape},
        {Device::Keyboard, "Enter", Key::Enter},      {Device::Keyboard, "Keypad Enter", Key::Enter},
        {Device::Keyboard, "F2", Key::Settings},      {Device::Keyboard, "F11", Key::Fullscreen},
        {Device::Keyboard, "Left Shift", Key::Dash},  {Device::Keyboard, "E", Key::Dash},
        {Device::Keyboard, "Q", std::nullopt},        {Device::Keyboard, "Right Shift", std::nullopt},
        {Device::Gamepad, "D-pad Left", Key::Left},   {Device::Gamepad, "D-pad Right", Key::Right},
        {Device::Gamepad, "D-pad Up", Key::Up},       {Device::Gamepad, "D-pad Down", Key::Down},
        {Device::Gamepad, "A", Key::Space},           {Device::Gamepad, "B", Key::Back},
        {Device::Gamepad, "Start", Key::Escape},      {Device::Gamepad, "Y", Key::Dash},
        {Device::Gamepad, "Back", Key::Settings},     {Device::Gamepad, "X", std::nullopt},
        {Device::Gamepad, "LB", Key::Enter},          {Device::Keyboard, "B", Key::Board},
        {Device::Gamepad, "RB", Key::Board},
    };
    for (const auto& c : cases) {
        // The same name can exist on both devices with different meanings: "B" is Board on the
        // keyboard and Back on the gamepad.
        const auto code = c.device == Device::Keyboard ? host::keyCode(c.name) : host::padButtonCode(c.name);
        // ASSERT rather than EXPECT, since the next line dereferences the code.
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(b.actionFor(c.device, *code), c.key) << c.name;
    }
    // describe lists the codes in bound order, and gives "none" for an action without a code on
    // that device; Back has only a gamepad button.
    EXPECT_EQ(b.describe(Key::Left, Device::Keyboard), "Left, A");
    EXPECT_EQ(b.describe(Key::Back, Device::Keyboard), "none");
}

TEST(Bindings, EveryKeyNameReadsBackToItsCode) {
    for (int c = 0; c < 256; ++c) {
        const std::string_view name = host::keyName(c);
        if (name.empty()) continue;
        EXPECT_EQ(host::keyCode(name), c) << name;
        // save joins names with bare commas, so a name containing one would read back as two
        // names.
        EXPECT_EQ(std::string(name).find(','), std::string::npos) << "a stored list splits at commas: " << name;
    }
    for (int b = 0; b < pad(PadButton::Count); ++b) EXPECT_EQ(host::padButtonCode(host::padButtonName(b)), b);
    // The triggers are buttons of their own; SDL's buttons past the standard
    // ones (paddles, touchpad) have no name and are never bound.
    for (host::PadTrigger t : {host::PadTrigger::Left, host::PadTrigger::Right})
        EXPECT_EQ(host::padButtonCode(host::padButtonName(static_cast<int>(t))), static_cast<int>(t));
    EXPECT_EQ(host::padButtonName(static_cast<int>(host::PadTrigger::Left)), "LT");
    EXPECT_EQ(host::padButtonName(static_cast<int>(host::PadTrigger::Right)), "RT");
    // Covers the gap between the standard buttons and the triggers, so it checks something only
    // while the trigger codes start above Count.
    for (int b = pad(PadButton::Count); b < static_cast<int>(host::PadTrigger::Left); ++b) EXPECT_TRUE(host::padButtonName(b).empty()) << b;
    EXPECT_FALSE(host::keyCode(""));
    EXPECT_TRUE(host::keyName(300).empty());
}

TEST(Bindings, ARemapReplacesTheKeysAndATakenOrUnknownKeyIsRefused) {
    Bindings b;
    // bind replaces the action's whole list on that device: binding J drops both Left and A.
    auto out = b.bind(Key::Left, Device::Keyboard, code("J"));
    EXPECT_TRUE(out.bound);
    EXPECT_EQ(b.actionFor(Device::Keyboard, code("J")), Key::Left);
    EXPECT_EQ(b.actionFor(Device::Keyboard, code("Left")), std::nullopt) << "the old keys are let go";
    EXPECT_EQ(b.describe(Key::Left, Device::Keyboard), "J");

    // W is Jump's: refused, and neither action changes.
    out = b.bind(Key::Left, Device::Keyboard, code("W"));
    EXPECT_FALSE(out.bound);
    // A refusal names the action holding the code, so the caller can tell the player which one it
    // is.
    EXPECT_EQ(out.takenBy, Key::Up);
    EXPECT_EQ(b.describe(Key::Left, Device::Keyboard), "J");
    EXPECT_EQ(b.describe(Key::Up, Device::Keyboard), "Up, W");

    // Its own key again is fine; a code with no name is not bindable.
    EXPECT_TRUE(b.bind(Key::Left, Device::Keyboard, code("J")).bound);
    EXPECT_FALSE(b.bind(Key::Left, Device::Keyboard, 3).bound);
    EXPECT_FALSE(b.bind(Key::Left, Device::Gamepad, 40).bound);

    // The devices are apart: pad A for Dash does not touch the keyboard's A.
    out = b.bind(Key::Dash, Device::Gamepad, pad(PadButton::A));
    // Space holds the gamepad's A by default, so Dash is refused it; X is free and is accepted
    // next.
    EXPECT_EQ(out.takenBy, Key::Space);
    EXPECT_TRUE(b.bind(Key::Dash, Device::Gamepad, pad(PadButton::X)).bound);
    // The keyboard's A has been free since Left moved to J, and binding gamepad buttons gives it
    // no action.
    EXPECT_EQ(b.actionFor(Device::Keyboard, code("A")), std::nullopt);

    // Restores both devices: Left had moved on the keyboard and Dash on the gamepad.
    b.resetDefaults();
    EXPECT_EQ(b.describe(Key::Left, Device::Keyboard), "Left, A");
    EXPECT_EQ(b.describe(Key::Dash, Device::Gamepad), "Y");
}

TEST(Bindings, PressesReachTheBoundKeyAndNoteTheCode) {
    Bindings b;
    // Takes Up away from its default keys as well, which leaves the Up key unbound for the last
    // part of the test.
    b.bind(Key::Up, Device::Keyboard, code("K"));
    host::Input in;
    b.press(Device::Keyboard, code("K"), in);
    EXPECT_TRUE(in.pressed(Key::Up));
    EXPECT_TRUE(in.held(Key::Up));
    ASSERT_TRUE(in.codePressed);
    EXPECT_EQ(in.codePressed->code, code("K"));
    // The noted code lasts for one frame only; the hold is ended by the release below.
    in.endFrame();
    EXPECT_FALSE(in.codePressed);
    b.release(Device::Keyboard, code("K"), in);
    EXPECT_FALSE(in.held(Key::Up));

    // An unbound key is still noted (a settings screen may be waiting for it), and does nothing else.
    b.press(Device::Keyboard, code("Up"), in);
    // Comparing with a default value of the member's own type shows that no key at all is marked,
    // including the earlier press of K.
    EXPECT_EQ(in.keyPressed, decltype(in.keyPressed){});
    EXPECT_EQ(in.codePressed->code, code("Up"));
}

TEST(Bindings, ARemapIsKeptInTheProfile) {
    auto store = host::SqliteStore::memory();
    Bindings b;
    b.bind(Key::Dash, Device::Keyboard, code("Left Ctrl"));
    b.bind(Key::Space, Device::Gamepad, pad(PadButton::LeftStick));
    b.bind(Key::Dash, Device::Gamepad, static_cast<int>(host::PadTrigger::Left));
    b.save(*store);
    // A store key is "key" or "pad" followed by the action's name. The stored list has no space
    // after the comma, unlike the text from describe.
    EXPECT_EQ(store->getString("keydash"), "Left Ctrl");
    EXPECT_EQ(store->getString("paddash"), "LT");
    EXPECT_EQ(store->getString("keyleft"), "Left,A");
    EXPECT_EQ(store->getString("padback"), "B");
    EXPECT_EQ(store->getString("keyback"), "");

    // A fresh object, so the remapped codes found in it can only have come from the store.
    Bindings again;
    again.load(*store);
    for (const host::ActionInfo& a : host::actions())
        for (Device d : {Device::Keyboard, Device::Gamepad})
            EXPECT_EQ(again.codes(a.key, d), b.codes(a.key, d)) << Bindings::storeKey(a.key, d);
    // Space moved from A to the left stick, so A must be free after loading: stored lists replace
    // the defaults instead of adding to them.
    EXPECT_EQ(again.actionFor(Device::Gamepad, pad(PadButton::A)), std::nullopt);
}

TEST(Bindings, ADamagedStoredValueFallsBackToTheDefaultsWithALogLine) {
    // Each row overwrites one value in an otherwise good profile; number is stored when text is
    // null. "J,K,L" holds known names but three of them, while lists of two load. "W" is a good
    // name on its own and fails only because another action holds it.
    const struct { const char* key; const char* text; int number; const char* logged; } cases[] = {
        {"keyleft", "Lft", 0, "keyleft holds 'Lft', not a list of key names"},
        {"keyleft", "J,K,L", 0, "keyleft holds 'J,K,L'"},
        {"padup", "Z", 0, "padup holds 'Z', not a list of button names"},
        {"keyjump", nullptr, 0, nullptr},  // not a key of ours: left alone
        {"keydash", nullptr, 7, "keydash holds '7'"},
        {"keydash", "W", 0, "W is bound to both Jump, up and Dash"},
    };
    for (const auto& c : cases) {
        // load is given no engine, yet its lines are read from this one's log, so the engine has
        // to exist before load runs.
        host::Engine engine;
        engine.log().echo = false;
        auto store = host::SqliteStore::memory();
        Bindings stored;
        // A good remap beside the damaged value. Ending at "Right, D" instead of "L" shows that
        // one bad value discards the whole profile.
        stored.bind(Key::Right, Device::Keyboard, code("L"));
        stored.save(*store);
        if (c.text) store->setString(c.key, c.text);
        else store->setInt(c.key, c.number);

        Bindings b;
        // P is in neither the store nor the defaults, so it would show up if load left the
        // object's earlier bindings in place.
        b.bind(Key::Right, Device::Keyboard, code("P"));
        b.load(*store);
        const std::vector<std::string> lines = engine.log().take();
        if (!c.logged) {
            EXPECT_TRUE(lines.empty()) << c.key;
            EXPECT_EQ(b.describe(Key::Right, Device::Keyboard), "L") << c.key;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.key;
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("using the default bindings"), std::string::npos) << lines[0];
        EXPECT_EQ(b.describe(Key::Right, Device::Keyboard), "Right, D") << c.key;
    }
}

// A profile saved before an action existed has no value for it: the action
// gets its defaults and every stored binding stays, even one that took a key
// the new action would have had by default.
TEST(Bindings, AProfileFromBeforeAnActionKeepsItsBindingsAndTheNewOneGetsItsDefault) {
    // The first two columns are stored for Dash; the last two are what Board should then get. In
    // the second row Dash holds both B and RB, so Board ends with "none" on each device.
    const struct { const char* keydash; const char* paddash; const char* keys; const char* pad; } cases[] = {
        {"Left Shift,E", "Y", "B", "RB"},
        {"B", "RB", "none", "none"},
        {"J,B", "Y", "none", "RB"},
        {"Left Shift", "Left Stick,RB", "B", "none"},
    };
    for (const auto& c : cases) {
        host::Engine engine;
        engine.log().echo = false;
        auto store = host::SqliteStore::memory();
        // Every action but the board, as an older game saved them.
        for (const host::ActionInfo& a : host::actions()) {
            if (a.key == Key::Board) continue;
            for (Device d : {Device::Keyboard, Device::Gamepad}) {
                std::string text;
                // A negative code is an empty slot in the defaults and is left out of the text.
                for (int k : Bindings::defaults(a.key, d))
                    if (k >= 0) text += (text.empty() ? "" : ",") + std::string(host::inputName(d, k));
                store->setString(Bindings::storeKey(a.key, d), text);
            }
        }
        store->setString("keyleft", "K");
        store->setString("keydash", c.keydash);
        store->setString("paddash", c.paddash);

        Bindings b;
        b.load(*store);
        // Neither a missing value nor a default already taken counts as damage, so nothing is
        // logged.
        EXPECT_TRUE(engine.log().take().empty()) << c.keydash;
        EXPECT_EQ(b.describe(Key::Left, Device::Keyboard), "K") << c.keydash;
        EXPECT_EQ(b.describe(Key::Up, Device::Keyboard), "Up, W") << c.keydash;
        // B belongs to Board unless the stored Dash list took it, as "J,B" does.
        EXPECT_EQ(b.actionFor(Device::Keyboard, code("B")), std::string(c.keys) == "B" ? Key::Board : Key::Dash) << c.keydash;
        EXPECT_EQ(b.describe(Key::Board, Device::Keyboard), c.keys) << c.keydash;
        EXPECT_EQ(b.describe(Key::Board, Device::Gamepad), c.pad) << c.keydash;
    }
}
