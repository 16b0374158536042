/*
 * Turns the command line into an Options value, and holds the help text, the version and the
 * choice of audio output. Arguments are read once, left to right, and each value is checked as it
 * is met; rules about combinations wait until the loop has ended, so the order of options does not
 * matter to them. The first problem sets the error text and returns false, leaving whatever was
 * already stored in the options. When an option is repeated, the later value replaces the earlier
 * one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Connectivity.h"
#include "platform/services/Links.h"

namespace app {
namespace {

// Requires strtod to stop exactly at the end of the text, so "1.5s" is refused. The finite test
// rejects "nan", "inf" and overflow such as "1e999". The output is written even when the result is
// false, so callers must not use it then.
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail, and a number too big
// for Int reports an error instead of wrapping. With "12x" the output already holds 12 when false
// is returned.
template <class Int> bool toInt(std::string_view s, Int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

// The limits in this text are typed by hand, while the error messages for --dt and --window are
// built from the constants. A changed limit must be edited here too.
std::string usage() {
    return "usage: sprintline [options]\n"
           "  --headless           run without a window (fixed frame time, seeded)\n"
           "  --script FILE|-      run a scenario script (\"-\" reads standard input; implies --headless)\n"
           "  --dt SECONDS         frame time of headless runs (default 1/60; 0.0001 to 0.333)\n"
           "  --seed N             random seed (default 1)\n"
           "  --profile PATH       profile database (default $XDG_DATA_HOME/sprintline/profile.sqlite;\n"
           "                       \":memory:\" keeps the profile in memory)\n"
           "  --window WxH         window size, also the headless screen size (default 1280x720;\n"
           "                       a window opens at the size it was left at; at most 8192x8192)\n"
           "  --fullscreen         full-screen window\n"
           "  --screenshot PATH    write a PNG of the window after --after seconds (default 0), then end\n"
           "  --after SECONDS      end the window run after this much game time\n"
           "  --stats              print frame times and draw calls as one JSON line at the end of a window run\n"
           "  --audio openal|null  sound through OpenAL, or none (default: openal with a window,\n"
           "                       null with --headless or --script)\n"
           "  --mute               no sound this session (the sound setting is left as it is)\n"
           "  --autopilot          the autopilot plays; headless, one run from the menu to its tally\n"
           "                       (or --after SECONDS of game time), then its figures as a JSON line\n"
"  --record FILE        write a recording of this run (seed, screen, profile, every frame's input)\n"
           "  --replay FILE        play a recording back (in the window, or with --headless without one) and\n"
           "                       check that it ends in the recorded state; the profile is not touched\n"
           "  --write-icon DIR     write the icon at every desktop size as DIR/NxN/apps/sprintline.png, then end\n"
           "  --connectivity-address URL\n"
           "                       keep URL (http:// or https://) in the profile as the address the earn-coins\n"
           "                       page fetches to learn whether it is online, then end; \"\" removes it, and\n"
           "                       with none set (the default) the game sends nothing anywhere\n"
           "  --version            the version, then end\n"
           "  --help               this text\n"
           "exit codes: 0 done, 1 cannot start (profile, script file, window, recording) or a screenshot\n"
           "            cannot be written, 2 bad option or script line, 3 a replay ended in another state\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--profile=a=b" gives the value "a=b". The
        // value is cut out before arg is shortened, because both come from the same string.
        // Arguments without the two dashes are left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Uses the inline value if there is one, otherwise moves i on to consume the next
        // argument, whatever it looks like: "--script --mute" takes "--mute" as the file name. An
        // inline value may be empty, as in "--seed=", so callers that need text check for that
        // themselves.
        auto takeValue = [&](const char* what) {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Refuses an inline value, so "--mute=no" is an error instead of quietly switching the
        // sound off.
        auto flag = [&](bool& f) {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            f = true;
            return true;
        };

        if (arg == "--headless") { if (!flag(o.headless)) return false; }
        else if (arg == "--fullscreen") { if (!flag(o.fullscreen)) return false; }
        else if (arg == "--stats") { if (!flag(o.stats)) return false; }
        else if (arg == "--mute") { if (!flag(o.mute)) return false; }
        else if (arg == "--autopilot") { if (!flag(o.autopilot)) return false; }
        else if (arg == "--help" || arg == "-h") { if (!flag(o.help)) return false; }
        else if (arg == "--version") { if (!flag(o.version)) return false; }
        else if (arg == "--write-icon") {
            if (!takeValue("a folder")) return false;
            if (value.empty()) { error = "--write-icon needs a folder"; return false; }
            o.writeIcon = value;
        }
        else if (arg == "--record" || arg == "--replay") {
            if (!takeValue("a file name")) return false;
            // An empty name has to be refused, because the checks after the loop read an empty
            // record or replay as the option not being given.
            if (value.empty()) { error = arg + " needs a file name"; return false; }
            (arg == "--record" ? o.record : o.replay) = value;
        }
        else if (arg == "--connectivity-address") {
            if (!takeValue("an http:// or https:// address, or \"\"")) return false;
            // Unlike the file options, an empty value is accepted here and stored, since it asks
            // for the address to be removed. Otherwise both the form and the length must pass.
            if (!value.empty() && (!host::Connectivity::isWebAddress(value) || value.size() > host::Links::kMaxLength)) {
                error = "--connectivity-address wants an http:// or https:// address (or \"\" to remove it), not '" +
                        host::excerpt(value) + "'";
                return false;
            }
            o.connectivityAddress = value;
        }
        else if (arg == "--script") {
            if (!takeValue("a file name or -")) return false;
            if (value.empty()) { error = "--script needs a file name or -"; return false; }
            o.script = value;
        } else if (arg == "--dt") {
            if (!takeValue("a number of seconds")) return false;
            // The clock cuts longer frames short, which would make waits drift;
            // much shorter ones vanish in its single-precision frame time.
            if (!toDouble(value, o.dt) || o.dt < kMinDt || o.dt > host::Time::kMaxFrame) {
                error = "--dt wants seconds from " + host::str(kMinDt) + " to " + host::str(host::Time::kMaxFrame) +
                        ", not '" + value + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!takeValue("a number")) return false;
            // Decimal digits only: "0x10" stops at the x and is refused.
            if (!toInt(value, o.seed)) { error = "--seed wants a whole number, not '" + value + "'"; return false; }
        } else if (arg == "--profile") {
            if (!takeValue("a path")) return false;
            if (value.empty()) { error = "--profile needs a path"; return false; }
            o.profile = value;
        } else if (arg == "--screenshot") {
            if (!takeValue("a PNG file name")) return false;
            if (value.empty()) { error = "--screenshot needs a PNG file name"; return false; }
            o.screenshot = value;
        } else if (arg == "--after") {
            if (!takeValue("a number of seconds")) return false;
            if (!toDouble(value, o.after) || o.after < 0) {
                error = "--after wants seconds of 0 or more, not '" + value + "'";
                return false;
            }
        } else if (arg == "--audio") {
            if (!takeValue("openal or null")) return false;
            if (value == "openal") o.audio = AudioChoice::OpenAl;
            else if (value == "null") o.audio = AudioChoice::Null;
            else { error = "--audio wants openal or null, not '" + value + "'"; return false; }
        } else if (arg == "--window") {
            if (!takeValue("a size WxH")) return false;
            const auto x = value.find('x');
            // The npos test must come first: npos + 1 wraps to 0, so a value without an x would
            // otherwise be read whole as both sides. "1280x720" splits into 1280 and 720, while
            // "1280x720x2" fails because "720x2" is not a whole number.
            if (x == std::string::npos || !toInt(std::string_view(value).substr(0, x), o.width) ||
                !toInt(std::string_view(value).substr(x + 1), o.height) || o.width < 1 || o.height < 1 ||
                o.width > kMaxWindowSide || o.height > kMaxWindowSide) {
                error = "--window wants a size like 1280x720, each side from 1 to " + std::to_string(kMaxWindowSide) +
                        ", not '" + value + "'";
                return false;
            }
            // Tells a size asked for on the command line from the default, even when the two are
            // equal.
            o.windowGiven = true;
        } else {
            // Quotes the argument as it was typed, with any "=value" part that was cut from arg
            // above.
            error = "unknown option '" + std::string(argv[i]) + "'";
            return false;
        }
    }
    if (!o.replay.empty() && (!o.script.empty() || o.autopilot || !o.record.empty())) {
        error = "--replay plays its recording's own input: it cannot be used with --script, --autopilot or --record";
        return false;
    }
    // Has to come before the screenshot test, so that --script with --screenshot is refused just
    // as --headless is.
    if (!o.script.empty()) o.headless = true;  // a script always runs headless
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs the window; it cannot be used with --headless or --script";
        return false;
    }
    return true;
}

const char* version() { return SPRINTLINE_VERSION; }

// An explicit choice wins, so openal gets a device even in a headless run; the default follows the
// window. Call it after parseOptions, which is where a script turns headless on. Muting plays no
// part in the answer.
bool wantsAudioDevice(const Options& o) {
    return o.audio == AudioChoice::OpenAl || (o.audio == AudioChoice::Default && !o.headless);
}

} // namespace app
