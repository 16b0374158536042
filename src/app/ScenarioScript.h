#pragma once
// Scenario scripts: one command per line, '#' starts a comment. See the README
// ("Scenario runner") for the commands.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Json.h"
#include "platform/Math.h"

namespace app {

enum class Compare { Eq, Ne, Lt, Le, Gt, Ge };

/// The longest `wait` or `until` timeout: a day of game time, enough for any
/// scenario and far from where frame counts overflow.
inline constexpr double kMaxWaitSeconds = 86400;
/// The largest coordinate `teleport` (world units) and the pointer commands
/// (pixels) accept, either sign.
inline constexpr double kMaxCoordinate = 1e6;

/// A probe name with an optional array index: "name" or "name[i]".
struct ProbeRef {
    std::string name;
    int index = -1;  ///< -1: the whole value
    std::string text() const { return index < 0 ? name : name + "[" + std::to_string(index) + "]"; }
};

struct ScriptCommand {
    enum class Kind {
        Frames, Wait, Until,
        Swipe, Tap, Press, Move, Release, TapUi, Key, Physical, Focus,
        Teleport, Set, StoreInt, StoreString, StoreDelete,
        Snapshot, Object, Logged, Always, AlwaysOff, Autopilot,
    };
    Kind kind;
    int line = 0;
    long long count = 0;     ///< frames
    double seconds = 0;      ///< wait; until's timeout (negative: the default)
    ProbeRef probe;          ///< until, always, set
    Compare op = Compare::Eq;
    host::Json value;        ///< until, always, set, store int / string
    host::vec3 point{0};     ///< tap / press / move (x, y), teleport (x, y, z), swipe direction (x, y)
    host::Key key = host::Key::Space;
    host::Device device = host::Device::Keyboard;  ///< keyboard / pad; the code is in `count`
    bool flag = false;       ///< focus: true when lost; autopilot: true when on
    std::string text;        ///< label, object or UI name, store key
};

struct Script {
    std::vector<ScriptCommand> commands;
};

/// The first bad line of a script.
struct ScriptError {
    int line = 0;
    std::string message;
    std::string text() const { return "script:" + std::to_string(line) + ": " + message; }
};

/// Parses a whole script; false with `error` at the first bad line.
bool parseScript(std::istream& in, Script& out, ScriptError& error);
bool parseScript(const std::string& text, Script& out, ScriptError& error);

/// Whether `a OP b` holds: numbers by value (a flag counts as 0 or 1 against a
/// number), strings by text; values of different kinds are only ever unequal.
bool compareValues(const host::Json& a, Compare op, const host::Json& b);
const char* compareText(Compare op);

} // namespace app
