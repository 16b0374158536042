/*
 * Keeps up to two input codes for each action on each device and turns raw presses and releases
 * into actions through that table. Fixed name tables translate codes to shown names and back, and
 * the profile stores the same names, so saving and loading use the same translation as the
 * display. Binding refuses a code that another action holds, and loading checks a whole profile
 * for such clashes before it replaces the current table. Lookups from code to action scan the
 * action list in order and stop at the first holder, so they depend on each code having one owner
 * per device.
 */
#include "platform/Bindings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Store.h"

namespace host {

namespace {

constexpr std::size_t kActions = static_cast<std::size_t>(Key::Count);

// The array's size comes from Key::Count, not from the rows written here. A key added to the enum
// without a row would leave a last row with null id and name, which the profile and log code would
// then turn into strings.
constexpr std::array<ActionInfo, kActions> kActionList{{
    {Key::Left, "left", "Left"},
    {Key::Right, "right", "Right"},
    {Key::Up, "up", "Jump, up"},
    {Key::Down, "down", "Roll, down"},
    {Key::Space, "space", "Jump, select"},
    {Key::Back, "back", "Roll, back"},
    {Key::Enter, "enter", "Select"},
    {Key::Escape, "escape", "Pause, back"},
    {Key::Dash, "dash", "Dash"},
    {Key::Board, "board", "Hoverboard"},
    {Key::Settings, "settings", "Settings"},
    {Key::Fullscreen, "fullscreen", "Fullscreen"},
}};

struct Named {
    int code;
    const char* name;
};

// Punctuation goes by word: the names are stored comma separated, and a lone
// "," or "." is hard to read on a button.
constexpr Named kKeys[] = {
    {40, "Enter"}, {41, "Escape"}, {42, "Backspace"}, {43, "Tab"}, {44, "Space"},
    {45, "Minus"}, {46, "Equals"}, {47, "Left Bracket"}, {48, "Right Bracket"}, {49, "Backslash"},
    {51, "Semicolon"}, {52, "Apostrophe"}, {53, "Grave"}, {54, "Comma"}, {55, "Period"}, {56, "Slash"},
    {57, "Caps Lock"}, {70, "Print Screen"}, {71, "Scroll Lock"}, {72, "Pause"}, {73, "Insert"},
    {74, "Home"}, {75, "Page Up"}, {76, "Delete"}, {77, "End"}, {78, "Page Down"},
    {79, "Right"}, {80, "Left"}, {81, "Down"}, {82, "Up"}, {83, "Num Lock"},
    {84, "Keypad Slash"}, {85, "Keypad Star"}, {86, "Keypad Minus"}, {87, "Keypad Plus"},
    {88, "Keypad Enter"}, {99, "Keypad Period"}, {101, "Menu"},
    {224, "Left Ctrl"}, {225, "Left Shift"}, {226, "Left Alt"}, {227, "Left Super"},
    {228, "Right Ctrl"}, {229, "Right Shift"}, {230, "Right Alt"}, {231, "Right Super"},
};

constexpr const char* kPadNames[] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick", "Right Stick", "LB", "RB",
    "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right",
};
// The names are found by position, so their order must follow PadButton. This check catches a
// missing or extra name, but not two that are swapped.
static_assert(std::size(kPadNames) == static_cast<std::size_t>(PadButton::Count));
constexpr Named kTriggerNames[] = {{static_cast<int>(PadTrigger::Left), "LT"}, {static_cast<int>(PadTrigger::Right), "RT"}};

// Letters, digits, F-keys and keypad digits are runs of codes. Built once;
// keyName hands out views into it.
struct KeyNameTable {
    // Indexed by key code. An empty string marks a code without a name, and bind refuses such a
    // code.
    std::array<std::string, 256> names;
    KeyNameTable() {
        // Code 4 gives A and code 29 gives 'A' + 25, which is Z.
        for (int c = 4; c <= 29; ++c) names[c] = std::string(1, static_cast<char>('A' + c - 4));
        // Code 30 gives 1 and code 38 gives 9; zero follows nine in this numbering, so it is set
        // apart.
        for (int c = 30; c <= 38; ++c) names[c] = std::string(1, static_cast<char>('1' + c - 30));
        names[39] = "0";
        // Code 58 gives F1 and code 69 gives F12.
        for (int c = 58; c <= 69; ++c) names[c] = "F" + std::to_string(c - 57);
        for (int c = 89; c <= 97; ++c) names[c] = "Keypad " + std::to_string(c - 88);
        names[98] = "Keypad 0";
        for (const Named& n : kKeys) names[n.code] = n.name;
    }
};

// The table is built at the first call and lives until the program ends, which keeps the views
// taken from it valid.
const KeyNameTable& keyNames() {
    static const KeyNameTable t;
    return t;
}

// An action with one code leaves its second slot at -1.
Bindings::Slots slots(int a, int b = -1) { return {a, b}; }
constexpr int pad(PadButton b) { return static_cast<int>(b); }
std::size_t index(Key k) { return static_cast<std::size_t>(k); }
std::size_t index(Device d) { return static_cast<std::size_t>(d); }

std::string trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

/// "Left,A" into codes; false when a name is unknown or there are too many.
bool parse(Device d, const std::string& text, Bindings::Slots& out) {
    out.fill(-1);
    // Blank text is a valid value meaning no code at all; save writes it for an action whose slots
    // are both empty.
    if (trim(text).empty()) return true;
    std::size_t slot = 0, start = 0;
    // With "Left,A" the first pass reads up to index 4 and the second starts at 5, giving codes 80
    // and 4. The bound includes the text's end so that a trailing comma, as in "Left,", yields an
    // empty last name and is refused.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string name = trim(std::string_view(text).substr(start, comma - start));
        std::optional<int> code = d == Device::Keyboard ? keyCode(name) : padButtonCode(name);
        // The room check comes before the duplicate check, so a name after two filled slots fails
        // even when it repeats one of them.
        if (!code || slot >= out.size()) return false;
        // A repeated name takes one slot: "Left,Left" gives 80 and -1.
        if (std::find(out.begin(), out.end(), *code) == out.end()) out[slot++] = *code;
        start = comma + 1;
    }
    return true;
}

} // namespace

const std::array<ActionInfo, kActions>& actions() { return kActionList; }

const ActionInfo& actionInfo(Key k) {
    for (const ActionInfo& a : kActionList)
        if (a.key == k) return a;
    // A value without a row, such as Key::Count, gets the first row, so the reference returned is
    // valid for any argument.
    return kActionList.front();
}

std::string_view keyName(int code) {
    if (code < 0 || code >= 256) return {};
    return keyNames().names[static_cast<std::size_t>(code)];
}

std::optional<int> keyCode(std::string_view name) {
    // Codes without a name hold empty strings, so an empty name would otherwise match code 0.
    if (name.empty()) return std::nullopt;
    const auto& names = keyNames().names;
    for (std::size_t c = 0; c < names.size(); ++c)
        if (names[c] == name) return static_cast<int>(c);
    return std::nullopt;
}

std::string_view padButtonName(int button) {
    // The trigger codes, 32 and 33, lie outside kPadNames, so they must be looked up before the
    // range check turns them away.
    for (const Named& t : kTriggerNames)
        if (t.code == button) return t.name;
    if (button < 0 || button >= static_cast<int>(std::size(kPadNames))) return {};
    return kPadNames[button];
}

std::optional<int> padButtonCode(std::string_view name) {
    for (std::size_t b = 0; b < std::size(kPadNames); ++b)
        if (name == kPadNames[b]) return static_cast<int>(b);
    for (const Named& t : kTriggerNames)
        if (name == t.name) return t.code;
    return std::nullopt;
}

std::string_view inputName(Device d, int code) {
    return d == Device::Keyboard ? keyName(code) : padButtonName(code);
}

Bindings::Slots Bindings::defaults(Key action, Device d) {
    const bool keys = d == Device::Keyboard;
    // No code may appear twice on one device. With a shared default, actionFor would find only the
    // first holder in the list, and load would report a clash even for an empty profile.
    switch (action) {
    case Key::Left: return keys ? slots(80, 4) : slots(pad(PadButton::DpadLeft));        // arrow, A
    case Key::Right: return keys ? slots(79, 7) : slots(pad(PadButton::DpadRight));      // arrow, D
    case Key::Up: return keys ? slots(82, 26) : slots(pad(PadButton::DpadUp));           // arrow, W
    case Key::Down: return keys ? slots(81, 22) : slots(pad(PadButton::DpadDown));       // arrow, S
    case Key::Space: return keys ? slots(44) : slots(pad(PadButton::A));
    case Key::Back: return keys ? slots(-1) : slots(pad(PadButton::B));
    // LB: in a run Enter takes the head start, which A (jump) cannot.
    case Key::Enter: return keys ? slots(40, 88) : slots(pad(PadButton::LeftShoulder));   // both Enters
    case Key::Escape: return keys ? slots(41) : slots(pad(PadButton::Start));
    case Key::Dash: return keys ? slots(225, 8) : slots(pad(PadButton::Y));              // Left Shift, E
    case Key::Settings: return keys ? slots(59) : slots(pad(PadButton::Back));           // F2
    case Key::Fullscreen: return keys ? slots(68) : slots(-1);                            // F11
    case Key::Board: return keys ? slots(5) : slots(pad(PadButton::RightShoulder));      // B, RB
    case Key::Count: break;
    }
    return slots(-1);
}

void Bindings::resetDefaults() {
    for (const ActionInfo& a : kActionList)
        for (Device d : {Device::Keyboard, Device::Gamepad}) codes_[index(a.key)][index(d)] = defaults(a.key, d);
}

const Bindings::Slots& Bindings::codes(Key action, Device d) const { return codes_[index(action)][index(d)]; }

std::string Bindings::describe(Key action, Device d) const {
    std::string out;
    for (int c : codes(action, d)) {
        if (c < 0) continue;
        if (!out.empty()) out += ", ";
        out += inputName(d, c);
    }
    return out.empty() ? "none" : out;
}

std::optional<Key> Bindings::actionFor(Device d, int code) const {
    // Empty slots hold -1, so a search for a negative code would match the first action with a
    // free slot. The clash check in load passes empty slots here and relies on getting no owner.
    if (code < 0) return std::nullopt;
    for (const ActionInfo& a : kActionList) {
        const Slots& s = codes(a.key, d);
        if (std::find(s.begin(), s.end(), code) != s.end()) return a.key;
    }
    return std::nullopt;
}

Bindings::Outcome Bindings::bind(Key action, Device d, int code) {
    // Key::Count would index past the table, and a code without a name could not be written to the
    // profile. The empty outcome means refused with no other action to blame.
    if (action == Key::Count || inputName(d, code).empty()) return {};
    // A code the action already holds is accepted.
    if (std::optional<Key> owner = actionFor(d, code); owner && *owner != action) return {false, owner};
    // Both slots are replaced. Binding Q (20) to Left turns its default 80 and 4 into 20 and -1.
    codes_[index(action)][index(d)] = slots(code);
    return {true, std::nullopt};
}

void Bindings::press(Device d, int code, Input& in) const {
    // Noted before the capturing test, since this is how a waiting settings screen learns the
    // code.
    in.codePressed = Input::CodePress{d, code};
    if (capturing) return;
    if (std::optional<Key> k = actionFor(d, code))
        in.keyDown(*k, d == Device::Gamepad ? InputDevice::Gamepad : InputDevice::Keyboard);
}

void Bindings::release(Device d, int code, Input& in) const {
    // Releases pass even while capturing, so an action pressed before the capture began can still
    // go up.
    if (std::optional<Key> k = actionFor(d, code)) in.keyUp(*k);
}

std::string Bindings::storeKey(Key action, Device d) {
    return std::string(d == Device::Keyboard ? "key" : "pad") + actionInfo(action).id;
}

void Bindings::load(Store& store) {
    // Starts with the defaults and is filled aside, so the live table is never half loaded. The
    // final assignment copies the whole object, which also sets capturing to false.
    Bindings loaded;
    // Marks the values that came from the profile, to tell a player's choice from a default in the
    // steps below.
    std::array<std::array<bool, 2>, kActions> stored{};
    for (const ActionInfo& a : kActionList) {
        for (Device d : {Device::Keyboard, Device::Gamepad}) {
            const std::string key = storeKey(a.key, d);
            if (!store.hasKey(key)) continue;
            stored[index(a.key)][index(d)] = true;
            Slots s{};
            // A value that is not text is read as a number only to show it in the log; the test
            // below rejects it in any case.
            const std::string text = store.isText(key) ? store.getString(key) : std::to_string(store.getInt(key));
            if (!store.isText(key) || !parse(d, text, s)) {
                log("profile: " + key + " holds '" + text + "', not a list of " +
                    (d == Device::Keyboard ? "key" : "button") + " names; using the default bindings");
                // One unreadable value drops the whole profile's bindings for both devices, not
                // just this action's.
                resetDefaults();
                return;
            }
            loaded.codes_[index(a.key)][index(d)] = s;
        }
    }
    // An action the profile has no value for (one added since it was saved)
    // gets its defaults, less any key the player has since given to another
    // action: the player's choice stands and nothing else is reset.
    auto heldByAnotherStored = [&](Key action, Device d, int code) {
        // Only stored actions count as holders, so the result does not depend on the order in
        // which the missing ones are filled.
        return std::any_of(kActionList.begin(), kActionList.end(), [&](const ActionInfo& other) {
            const Slots& o = loaded.codes(other.key, d);
            return other.key != action && stored[index(other.key)][index(d)] && std::find(o.begin(), o.end(), code) != o.end();
        });
    };
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
        for (const ActionInfo& a : kActionList) {
            if (stored[index(a.key)][index(d)]) continue;
            Slots& s = loaded.codes_[index(a.key)][index(d)];
            // If the profile gives E (8) to Left and has no value for Dash, Dash's default 225 and
            // 8 becomes 225 and -1.
            for (int& c : s)
                if (c >= 0 && heldByAnotherStored(a.key, d, c)) c = -1;
            // Keeps the filled slot first: had Left Shift been taken instead, -1 and 8 would
            // become 8 and -1.
            if (s[0] < 0) std::swap(s[0], s[1]);
        }
    }
    // A code held by two actions (a hand-edited profile) would press both.
    for (Device d : {Device::Keyboard, Device::Gamepad}) {
        for (const ActionInfo& a : kActionList) {
            for (int c : loaded.codes(a.key, d)) {
                // The owner is the first holder in list order, so a shared code shows up at the
                // later action. If Left and Right both store "A", Left passes and Right finds Left
                // as the owner.
                std::optional<Key> owner = loaded.actionFor(d, c);
                if (owner && *owner != a.key) {
                    log("profile: " + std::string(inputName(d, c)) + " is bound to both " + actionInfo(*owner).name +
                        " and " + a.name + "; using the default bindings");
                    resetDefaults();
                    return;
                }
            }
        }
    }
    *this = loaded;
}

void Bindings::save(Store& store) const {
    Store::Transaction t(store);
    for (const ActionInfo& a : kActionList) {
        for (Device d : {Device::Keyboard, Device::Gamepad}) {
            std::string text;
            for (int c : codes(a.key, d)) {
                if (c < 0) continue;
                // The separator has no space, unlike in describe; parse trims each name, so it
                // reads both forms.
                if (!text.empty()) text += ',';
                text += inputName(d, c);
            }
            // An action without codes is written as empty text, not left out, because load fills a
            // missing key with the defaults.
            store.setString(storeKey(a.key, d), text);
        }
    }
    // The transaction is committed before the flush, so the flush comes after all the values have
    // been handed over.
    t.commit();
    store.flush();
}

} // namespace host
