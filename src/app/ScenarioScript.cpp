/*
 * Turns script text into a list of checked commands and compares JSON values for their conditions.
 * parseScript reads line by line; parseLine has split cut the line into words, picks the command
 * by the first word and fills the ScriptCommand fields that this kind uses. Names, numbers and
 * ranges are checked here, so mistakes of form are reported with their line number before a parsed
 * script is used. Parsing stops at the first bad line. compareValues and compareText work on the
 * Compare values that `until` and `always` store.
 */
#include "app/ScenarioScript.h"

#include "platform/Bindings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// A line split into words; a word in double quotes may hold spaces (JSON escapes).
struct Words {
    // The three vectors run in parallel: entry i of each describes the same word. A quoted word is
    // kept without its quotes and with its escapes resolved.
    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::vector<std::size_t> starts;  // where each word begins in the line
};

// Appends to `out`, so pass a fresh one. A # starts a comment even right after a bare word, but is
// plain text inside quotes: tapui "Play #2" # go gives the two words tapui and Play #2, starting
// at 0 and 6.
bool split(const std::string& line, Words& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        // Skipping \r lets scripts with Windows line ends parse like the others.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
        if (line[i] == '#') break;
        const std::size_t start = i;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
            // A backslash skips two characters so that an escaped quote does not end the word;
            // when it is the last character, `i` lands beyond the end, hence >= and not ==.
            if (i >= line.size()) { error = "unterminated quoted text"; return false; }
            ++i;
            host::Json s;
            if (!host::Json::parse(line.substr(start, i - start), s)) { error = "bad quoted text"; return false; }
            out.words.push_back(s.asString());
            out.quoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
            out.words.push_back(line.substr(start, i - start));
            out.quoted.push_back(false);
        }
        out.starts.push_back(start);
    }
    return true;
}

// TooLarge is kept apart from No because valueOf takes a non-number as text but must refuse a
// number out of range.
enum class Number { No, TooLarge, Yes };

// [-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?, read in one pass (a regex matcher
// recurses per character and runs out of stack on a long word).
bool decimalForm(const std::string& s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "+" do not.
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // The whole word has to be used up: "5s" stops at index 1 and is refused.
    return i == s.size();
}

// A decimal number as people write one ("5", "-0.25", ".5", "+3", "1e-3"):
// no hex, "inf" or "nan", and nothing beyond a double's range ("1e999").
Number decimal(const std::string& s, double& out) {
    // The form is checked first because strtod alone would also take hex, "inf" and "nan", and
    // would ignore trailing text. For "1e999" it returns infinity, which becomes TooLarge.
    if (!decimalForm(s)) return Number::No;
    out = std::strtod(s.c_str(), nullptr);
    return std::isfinite(out) ? Number::Yes : Number::TooLarge;
}

// A number from `lo` to `hi`; false with `error` naming what is wrong and what
// `command` wants ("seconds", "coordinates").
bool numberIn(const std::string& s, double lo, double hi, const std::string& command, const char* unit, double& out,
              std::string& error) {
    const std::string wants = command + " wants " + unit + " from " + host::Json(lo).dump() + " to " + host::Json(hi).dump();
    switch (decimal(s, out)) {
    case Number::No: error = "'" + s + "' is not a number: " + wants; return false;
    case Number::TooLarge: error = "'" + s + "' is not a finite number: " + wants; return false;
    case Number::Yes: break;
    }
    // Both bounds are included. On failure `out` may already hold the refused number, so use it
    // only after true.
    if (out >= lo && out <= hi) return true;
    error = wants + ", not " + s;
    return false;
}

// from_chars takes no leading space or plus sign and reports overflow, and the test on `p` demands
// that the whole word was read. So "-3" passes for a signed type, while "+3", "12x" and a number
// too big for Int fail.
template <class Int> bool integer(const std::string& s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Accepts NAME or NAME[INDEX], with index -1 for a plain name. For "lane[2]" the bracket is at 4
// and the size is 7, so 7 - 4 - 2 = 1 character, "2", is the index. "a[]" and "a[1][2]" fail
// because what lies between the first and the last bracket is not an integer.
bool probeRef(const std::string& s, ProbeRef& out) {
    const auto open = s.find('[');
    if (open == std::string::npos) {
        out = {s, -1};
        return !s.empty() && s.find(']') == std::string::npos;
    }
    if (open == 0 || s.back() != ']') return false;
    int index = 0;
    if (!integer(s.substr(open + 1, s.size() - open - 2), index) || index < 0) return false;
    out = {s.substr(0, open), index};
    return true;
}

// A value word: JSON (number, true, false, null, "text"), a decimal number, or
// a bare word taken as text. A number too large for a double is an error.
bool valueOf(const std::string& word, bool quoted, host::Json& out, std::string& error) {
    // Quotes force text: "5" in quotes is a string, a bare 5 a number.
    if (quoted) {
        out = host::Json(word);
        return true;
    }
    // JSON is tried first so that true, false and null get their own kinds. The decimal step then
    // catches forms JSON does not have, such as ".5" or "+3"; what is left, such as menu, becomes
    // text.
    if (host::Json::parse(word, out)) return true;
    double d = 0;
    switch (decimal(word, d)) {
    case Number::Yes: out = host::Json(d); return true;
    case Number::TooLarge: error = "'" + word + "' is not a finite number"; return false;
    case Number::No: out = host::Json(word); return true;
    }
    return false;
}

const std::map<std::string, Compare> kOps = {{"==", Compare::Eq}, {"!=", Compare::Ne}, {"<", Compare::Lt},
                                             {"<=", Compare::Le}, {">", Compare::Gt}, {">=", Compare::Ge}};
// The names the `key` command takes. They give a host::Key directly, whereas `keyboard` and `pad`
// look up a physical code.
const std::map<std::string, host::Key> kKeys = {
    {"left", host::Key::Left},   {"right", host::Key::Right},   {"up", host::Key::Up},      {"down", host::Key::Down},
    {"space", host::Key::Space}, {"escape", host::Key::Escape}, {"enter", host::Key::Enter},
    {"back", host::Key::Back},   {"f2", host::Key::Settings},   {"dash", host::Key::Dash},
    {"board", host::Key::Board}};
const std::map<std::string, host::vec3> kSwipes = {
    {"left", {-1, 0, 0}}, {"right", {1, 0, 0}}, {"up", {0, 1, 0}}, {"down", {0, -1, 0}}};

// One line into one command; false with `error` set.
bool parseLine(const std::string& line, ScriptCommand& c, bool& empty, std::string& error) {
    // Which fields of `c` carry meaning depends on `kind`, and `c` may be half filled when this
    // returns false, so the caller should drop it then.
    Words w;
    if (!split(line, w, error)) return false;
    empty = w.words.empty();
    if (empty) return true;
    const std::string& cmd = w.words[0];
    const std::size_t n = w.words.size();
    // The limits count the arguments without the command word. An empty line has already returned,
    // so n is at least 1 and n - 1 cannot wrap around.
    auto args = [&](std::size_t lo, std::size_t hi, const char* form) {
        if (n - 1 >= lo && n - 1 <= hi) return true;
        error = std::string("usage: ") + form;
        return false;
    };
    // Words are joined by single spaces, so New   Game becomes "New Game"; a name that needs
    // several spaces in a row has to be quoted.
    auto rest = [&](std::size_t from) {
        // Everything after the command word, so names and labels may hold spaces.
        if (from >= n) return std::string();
        if (n == from + 1 && w.quoted[from]) return w.words[from];
        std::string out;
        for (std::size_t k = from; k < n; ++k) out += (k > from ? " " : "") + w.words[k];
        return out;
    };
    // Word k + 1 goes to component k, so tap 10 20 sets point[0] to 10 and point[1] to 20. The
    // range is checked on the double before it is narrowed to float.
    auto coords = [&](std::size_t count, const char* form) {
        if (!args(count, count, form)) return false;
        for (std::size_t k = 0; k < count; ++k) {
            double v = 0;
            if (!numberIn(w.words[k + 1], -kMaxCoordinate, kMaxCoordinate, cmd, "coordinates", v, error)) return false;
            c.point[static_cast<int>(k)] = static_cast<float>(v);
        }
        return true;
    };
    // `what` is the name used in the message, so a bad timeout is reported as one of `timeout` and
    // not of `until`.
    auto seconds = [&](const std::string& word, const char* what) {
        return numberIn(word, 0, kMaxWaitSeconds, what, "seconds", c.seconds, error);
    };

    if (cmd == "frames") {
        c.kind = Kind::Frames;
        if (!args(1, 1, "frames N")) return false;
        if (!integer(w.words[1], c.count) || c.count < 0) { error = "frames wants a whole number of frames, 0 or more"; return false; }
    } else if (cmd == "wait") {
        c.kind = Kind::Wait;
        if (!args(1, 1, "wait SECONDS")) return false;
        if (!seconds(w.words[1], "wait")) return false;
    } else if (cmd == "always" && n == 2 && w.words[1] == "off") {
        // This test has to come before the general `always` below, which wants four words and
        // would refuse `always off`.
        c.kind = Kind::AlwaysOff;
    } else if (cmd == "until" || cmd == "always") {
        const bool until = cmd == "until";
        c.kind = until ? Kind::Until : Kind::Always;
        const char* form = until ? "until PROBE OP VALUE [timeout SECONDS]" : "always PROBE OP VALUE, or always off";
        // Four words are the plain condition; six add "timeout SECONDS", which only `until` takes.
        if (n != 4 && (!until || n != 6)) { error = std::string("usage: ") + form; return false; }
        if (!probeRef(w.words[1], c.probe)) { error = "bad probe name '" + w.words[1] + "'"; return false; }
        auto op = kOps.find(w.words[2]);
        if (op == kOps.end()) { error = "unknown comparison '" + w.words[2] + "' (use == != < <= > >=)"; return false; }
        c.op = op->second;
        if (!valueOf(w.words[3], w.quoted[3], c.value, error)) return false;
        // -1 marks that no timeout was given. Zero cannot serve for that, since `timeout 0` is
        // valid.
        c.seconds = -1;
        if (n == 6) {
            if (w.words[4] != "timeout") { error = std::string("usage: ") + form; return false; }
            if (!seconds(w.words[5], "timeout")) return false;
        }
    } else if (cmd == "swipe") {
        c.kind = Kind::Swipe;
        if (!args(1, 1, "swipe left|right|up|down")) return false;
        auto d = kSwipes.find(w.words[1]);
        if (d == kSwipes.end()) { error = "swipe wants left, right, up or down"; return false; }
        // A swipe keeps its direction, a unit vector with up as +y, in the field other commands
        // use for a position.
        c.point = d->second;
    } else if (cmd == "tap") {
        c.kind = Kind::Tap;
        if (!coords(2, "tap X Y")) return false;
    } else if (cmd == "press") {
        c.kind = Kind::Press;
        if (!coords(2, "press X Y")) return false;
    } else if (cmd == "move") {
        c.kind = Kind::Move;
        if (!coords(2, "move X Y")) return false;
    } else if (cmd == "release") {
        c.kind = Kind::Release;
        if (!args(0, 0, "release")) return false;
    } else if (cmd == "tapui") {
        c.kind = Kind::TapUi;
        if (n < 2) { error = "usage: tapui NAME"; return false; }
        c.text = rest(1);
    } else if (cmd == "key") {
        c.kind = Kind::Key;
        if (!args(1, 1, "key NAME")) return false;
        auto k = kKeys.find(w.words[1]);
        if (k == kKeys.end()) { error = "unknown key '" + w.words[1] + "' (left right up down space escape enter back f2 dash)"; return false; }
        c.key = k->second;
    } else if (cmd == "keyboard" || cmd == "pad") {
        // A physical key or button, through the bindings, as the window feeds them.
        c.kind = Kind::Physical;
        c.device = cmd == "keyboard" ? host::Device::Keyboard : host::Device::Gamepad;
        if (n < 2) { error = "usage: " + cmd + " NAME"; return false; }
        c.text = rest(1);
        // Looked up while parsing, so an unknown name fails here with its line number and not
        // halfway through a run.
        const auto code = c.device == host::Device::Keyboard ? host::keyCode(c.text) : host::padButtonCode(c.text);
        if (!code) { error = "no " + std::string(cmd == "pad" ? "gamepad button" : "key") + " named '" + c.text + "'"; return false; }
        // For a physical press `count` holds the key or button code, not a number of repeats.
        c.count = *code;
    } else if (cmd == "focus") {
        c.kind = Kind::Focus;
        if (!args(1, 1, "focus lost|gained")) return false;
        if (w.words[1] != "lost" && w.words[1] != "gained") { error = "focus wants lost or gained"; return false; }
        // True means focus is lost; for `autopilot` the same flag means on.
        c.flag = w.words[1] == "lost";
    } else if (cmd == "autopilot") {
        c.kind = Kind::Autopilot;
        if (!args(1, 1, "autopilot on|off")) return false;
        if (w.words[1] != "on" && w.words[1] != "off") { error = "autopilot wants on or off"; return false; }
        c.flag = w.words[1] == "on";
    } else if (cmd == "teleport") {
        c.kind = Kind::Teleport;
        if (!coords(3, "teleport X Y Z")) return false;
    } else if (cmd == "set") {
        c.kind = Kind::Set;
        if (!args(2, 2, "set PROBE VALUE")) return false;
        // An index parses but is refused here: `set` takes plain probe names only.
        if (!probeRef(w.words[1], c.probe) || c.probe.index >= 0) { error = "bad probe name '" + w.words[1] + "'"; return false; }
        if (!valueOf(w.words[2], w.quoted[2], c.value, error)) return false;
    } else if (cmd == "store") {
        if (n < 2) { error = "usage: store int|string KEY VALUE, or store delete KEY"; return false; }
        const std::string& what = w.words[1];
        if (what == "int") {
            c.kind = Kind::StoreInt;
            if (!args(3, 3, "store int KEY VALUE")) return false;
            // Read as an int so that a value beyond 32 bits, such as 3000000000, is refused
            // instead of being cut down.
            int v = 0;
            if (!integer(w.words[3], v)) { error = "'" + w.words[3] + "' is not a 32-bit whole number"; return false; }
            c.value = host::Json(v);
        } else if (what == "string") {
            c.kind = Kind::StoreString;
            if (n < 4) { error = "usage: store string KEY VALUE"; return false; }
            // Stays text whatever it looks like: store string name 12 keeps "12".
            c.value = host::Json(rest(3));
        } else if (what == "delete") {
            c.kind = Kind::StoreDelete;
            if (!args(2, 2, "store delete KEY")) return false;
        } else {
            error = "store wants int, string or delete";
            return false;
        }
        // KEY is the third word in all three forms, and each branch above has made sure that it is
        // there.
        c.text = w.words[2];
    } else if (cmd == "snapshot") {
        c.kind = Kind::Snapshot;
        // The label is optional, so a bare `snapshot` is valid and leaves the text empty.
        c.text = rest(1);
    } else if (cmd == "logged") {
        c.kind = Kind::Logged;
        if (n < 2) { error = "usage: logged TEXT"; return false; }
        c.text = rest(1);
    } else if (cmd == "object") {
        c.kind = Kind::Object;
        if (n < 2) { error = "usage: object NAME"; return false; }
        c.text = rest(1);
    } else {
        error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

} // namespace

// Earlier commands are cleared first. On failure `out` still holds the commands before the bad
// line, so use it only after true. `error` is set only on failure.
bool parseScript(std::istream& in, Script& out, ScriptError& error) {
    out.commands.clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        ScriptCommand c{};
        bool empty = false;
        std::string message;
        if (!parseLine(line, c, empty, message)) {
            error = {number, message};
            return false;
        }
        if (empty) continue;
        c.line = number;
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool parseScript(const std::string& text, Script& out, ScriptError& error) {
    std::istringstream in(text);
    return parseScript(in, out, error);
}

const char* compareText(Compare op) {
    switch (op) {
    case Compare::Eq: return "==";
    case Compare::Ne: return "!=";
    case Compare::Lt: return "<";
    case Compare::Le: return "<=";
    case Compare::Gt: return ">";
    case Compare::Ge: return ">=";
    }
    return "?";
}

// The order of the tests decides the meaning: two booleans, then numbers, then two strings, then
// two nulls, and text as the last resort.
bool compareValues(const host::Json& a, Compare op, const host::Json& b) {
    auto asNumber = [](const host::Json& j, double& d) {
        if (j.isNumber()) { d = j.asNumber(); return true; }
        // Lets a probe that gives 0 or 1 be compared with true or false: 1 == true holds, 2 ==
        // true does not.
        if (j.isBool()) { d = j.asBool() ? 1 : 0; return true; }
        return false;
    };
    auto order = [op](auto x, auto y) {
        switch (op) {
        case Compare::Eq: return x == y;
        case Compare::Ne: return x != y;
        case Compare::Lt: return x < y;
        case Compare::Le: return x <= y;
        case Compare::Gt: return x > y;
        case Compare::Ge: return x >= y;
        }
        return false;
    };
    double x = 0, y = 0;
    if (a.isBool() && b.isBool()) return order(a.asBool(), b.asBool());
    // At least one side has to be a real number. A number against a string fails asNumber and
    // falls through to the text comparison.
    if ((a.isNumber() || b.isNumber()) && asNumber(a, x) && asNumber(b, y)) return order(x, y);
    // Strings are ordered character by character, so "10" < "9" holds here, unlike for numbers.
    if (a.isString() && b.isString()) return order(a.asString(), b.asString());
    // Two nulls are equal, so <= and >= hold along with ==.
    if (a.isNull() && b.isNull()) return op == Compare::Eq || op == Compare::Le || op == Compare::Ge;
    // Different kinds (or arrays and objects): equal only as text.
    const bool same = a.dump() == b.dump();
    // The number 5 and the string "5" dump differently, the latter with quotes, so they are
    // unequal.
    if (op == Compare::Eq) return same;
    if (op == Compare::Ne) return !same;
    // Values of different kinds have no order, so <, <=, > and >= are all false, even when both
    // sides dump the same.
    return false;
}

} // namespace app

