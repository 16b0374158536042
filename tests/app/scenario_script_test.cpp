/*
 * Feeds script text to parseScript and checks either the commands it yields or the line and
 * message of its error; no engine is started and no frame runs. Each command keeps its arguments
 * in shared fields whose meaning depends on its kind, so the checks go by position in the command
 * list. Values in a script become Json, and the last tests cover how words turn into Json, how two
 * values compare, and how oversized input is handled.
 */
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"
#include "platform/Bindings.h"

using app::Compare;
using app::Script;
using app::ScriptCommand;
using app::ScriptError;
using Kind = ScriptCommand::Kind;

TEST(ScenarioScript, ReadsEveryCommandAndKeepsItsLineNumber) {
    const char* text =
        "# a comment line\n"
        "\n"
        "frames 10   # trailing comment\n"
        "wait 0.5\n"
        "until run.speed[2] >= 16 timeout 4\n"
        "until flags.van == true\n"
        "until store.nowcharacter != \"nv gau\"\n"
        "swipe up\n"
        "tap 640 360.5\n"
        "press 1 2\n"
        "move 3 4\n"
        "release\n"
        "tapui Play Button\n"
        "key escape\n"
        "focus lost\n"
        "teleport 2.5 0 -10\n"
        "set time.scale 0\n"
        "store int coin -5\n"
        "store string nowcharacter nv gau\n"
        "store delete key\n"
        "snapshot\n"
        "snapshot \"after # the jump\"\n"
        "object Player\n"
        "logged pause, saved\n"
        "keyboard Left Shift\n"
        "pad D-pad Up\n";
    Script s;
    ScriptError e;
    ASSERT_TRUE(app::parseScript(text, s, e)) << e.text();
    // The comment and the blank line yield no command, so 26 lines give 24 commands and c[k] comes
    // from line k + 3. Adding a line in the middle of the text shifts every index after it.
    ASSERT_EQ(s.commands.size(), 24u);
    const auto& c = s.commands;

    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].count, 10);
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);

    // The index is split from the name: "run.speed[2]" becomes name "run.speed" and index 2.
    EXPECT_EQ(c[2].probe.name, "run.speed");
    EXPECT_EQ(c[2].probe.index, 2);
    EXPECT_EQ(c[2].op, Compare::Ge);
    EXPECT_DOUBLE_EQ(c[2].value.asNumber(), 16);
    EXPECT_DOUBLE_EQ(c[2].seconds, 4);
    // A given timeout lies between 0 and 86400, so a negative number can safely mean that none was
    // written.
    EXPECT_LT(c[3].seconds, 0) << "no timeout given: the runner's default";
    EXPECT_TRUE(c[3].value.isBool() && c[3].value.asBool());
    EXPECT_EQ(c[4].value.asString(), "nv gau");
    EXPECT_EQ(c[4].op, Compare::Ne);

    EXPECT_EQ(c[5].kind, Kind::Swipe);
    // The direction is kept as a unit vector in the same field that holds coordinates for tap and
    // teleport. Two-dimensional commands leave z at 0.
    EXPECT_EQ(c[5].point, host::vec3(0, 1, 0));
    EXPECT_EQ(c[6].point, host::vec3(640, 360.5f, 0));
    // The name runs to the end of the line, spaces included, without needing quotes.
    EXPECT_EQ(c[10].text, "Play Button");
    EXPECT_EQ(c[11].key, host::Key::Escape);
    // True means that the focus is lost, false that it is gained.
    EXPECT_TRUE(c[12].flag);
    EXPECT_EQ(c[13].point, host::vec3(2.5f, 0, -10));
    EXPECT_EQ(c[14].probe.name, "time.scale");
    EXPECT_DOUBLE_EQ(c[14].value.asNumber(), 0);
    EXPECT_EQ(c[15].kind, Kind::StoreInt);
    EXPECT_EQ(c[15].text, "coin");
    EXPECT_DOUBLE_EQ(c[15].value.asNumber(), -5);
    // Unquoted words after the key are taken together, so this equals the quoted "nv gau" of the
    // until line above.
    EXPECT_EQ(c[16].value.asString(), "nv gau");
    EXPECT_EQ(c[17].kind, Kind::StoreDelete);
    EXPECT_EQ(c[17].text, "key");
    EXPECT_EQ(c[18].text, "");
    // Inside quotes a # is text; outside them it starts a comment, as on the "frames 10" line.
    EXPECT_EQ(c[19].text, "after # the jump");
    EXPECT_EQ(c[20].text, "Player");
    EXPECT_EQ(c[20].line, 23);
    EXPECT_EQ(c[21].kind, Kind::Logged);
    EXPECT_EQ(c[21].text, "pause, saved");
    EXPECT_EQ(c[22].kind, Kind::Physical);
    EXPECT_EQ(c[22].device, host::Device::Keyboard);
    // count holds a scancode for the keyboard and a button number for the pad, so it has to be
    // read together with device.
    EXPECT_EQ(c[22].count, 225) << "Left Shift's scancode";
    EXPECT_EQ(c[23].device, host::Device::Gamepad);
    EXPECT_EQ(c[23].count, static_cast<int>(host::PadButton::DpadUp));
}

struct BadLine {
    const char* line;
    const char* message;  // a part of the expected message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it, a failing case would be shown as the bytes of two pointers.
void PrintTo(const BadLine& b, std::ostream* os) { *os << '"' << b.line << '"'; }

class ScenarioScriptError : public testing::TestWithParam<BadLine> {};

TEST_P(ScenarioScriptError, NamesTheLineAndWhatIsWrong) {
    // Two good lines first, so the number must come from the bad line itself.
    const std::string text = std::string("frames 1\n# comment\n") + GetParam().line + "\nframes 1\n";
    Script s;
    ScriptError e;
    ASSERT_FALSE(app::parseScript(text, s, e));
    // The comment line counts although it yields no command, so the bad line is number 3. The good
    // line after it must not change what was reported.
    EXPECT_EQ(e.line, 3);
    EXPECT_NE(e.message.find(GetParam().message), std::string::npos) << e.message;
    EXPECT_EQ(e.text().rfind("script:3: ", 0), 0u) << e.text();
}

// Messages are matched in part, so a case can pin just the telling words. Several sit right at a
// limit or beyond it: 2147483648 is one more than a signed 32-bit integer holds, and -2e6 lies
// outside the coordinate range of a million either way. 1e18 is a finite number but too many
// seconds, while 1e999 is beyond what a double can hold, so the two give different messages. A
// doubled backslash in these literals is a single one in the script.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioScriptError,
    testing::Values(BadLine{"jump", "unknown command 'jump'"},
                    BadLine{"frames", "usage: frames N"},
                    BadLine{"frames -1", "whole number"},
                    BadLine{"frames 2.5", "whole number"},
                    BadLine{"frames 1 2", "usage: frames N"},
                    BadLine{"wait soon", "seconds"},
                    BadLine{"wait -1", "seconds"},
                    BadLine{"until time.frame 10", "usage: until"},
                    BadLine{"until time.frame =~ 10", "unknown comparison '=~'"},
                    BadLine{"until time.frame == 10 timeout", "usage: until"},
                    BadLine{"until time.frame == 10 after 3", "usage: until"},
                    BadLine{"until time.frame == 10 timeout -2", "timeout wants seconds"},
                    BadLine{"until run.speed[x] > 1", "bad probe name"},
                    BadLine{"until run.speed[-1] > 1", "bad probe name"},
                    BadLine{"until [0] > 1", "bad probe name"},
                    BadLine{"swipe sideways", "left, right, up or down"},
                    BadLine{"tap 10", "usage: tap X Y"},
                    BadLine{"tap ten 20", "'ten' is not a number"},
                    BadLine{"release now", "usage: release"},
                    BadLine{"tapui", "usage: tapui NAME"},
                    BadLine{"key f13", "unknown key 'f13'"},
                    BadLine{"keyboard", "usage: keyboard NAME"},
                    BadLine{"keyboard left", "no key named 'left'"},
                    BadLine{"pad Z", "no gamepad button named 'Z'"},
                    BadLine{"focus maybe", "lost or gained"},
                    BadLine{"autopilot", "usage: autopilot on|off"},
                    BadLine{"autopilot maybe", "on or off"},
                    BadLine{"teleport 1 2", "usage: teleport X Y Z"},
                    BadLine{"set time.scale", "usage: set PROBE VALUE"},
                    BadLine{"set run.speed[0] 3", "bad probe name"},
                    BadLine{"store int coin 2147483648", "32-bit"},
                    BadLine{"store int coin lots", "32-bit"},
                    BadLine{"store string nowcharacter", "usage: store string"},
                    BadLine{"store delete", "usage: store delete KEY"},
                    BadLine{"store float coin 1", "int, string or delete"},
                    BadLine{"snapshot \"unterminated", "unterminated"},
                    BadLine{"object", "usage: object NAME"},
                    BadLine{"logged", "usage: logged TEXT"},
                    BadLine{"always time.frame > 0 timeout 3", "usage: always"},
                    BadLine{"always", "usage: always"},
                    BadLine{"always time.frame ~ 1", "unknown comparison"},

                    // Values that no frame count, coordinate or probe could hold.
                    BadLine{"wait 1e18", "wait wants seconds from 0 to 86400, not 1e18"},
                    BadLine{"wait 1e999", "'1e999' is not a finite number"},
                    BadLine{"until time.frame == 1 timeout 2e17", "timeout wants seconds from 0 to 86400"},
                    BadLine{"teleport 0 0.8 1e30", "teleport wants coordinates from -1000000 to 1000000, not 1e30"},
                    BadLine{"teleport 0 nan 1", "'nan' is not a number"},
                    BadLine{"teleport inf 0 1", "'inf' is not a number"},
                    BadLine{"tap 1e999 3", "'1e999' is not a finite number"},
                    BadLine{"move -2e6 3", "move wants coordinates"},
                    BadLine{"set run.speed 1e999", "'1e999' is not a finite number"},
                    BadLine{"until run.speed > -1e400", "'-1e400' is not a finite number"},
                    BadLine{"snapshot \"\\q\"", "bad quoted text"},
                    BadLine{"snapshot \"\\u12\"", "bad quoted text"}));

// Numbers as people type them are numbers; "inf", "nan" and hex are words.
TEST(ScenarioScript, ValuesAreJsonDecimalsOrText) {
    const struct {
        const char* word;
        // Compared with dump(), where a text keeps its quotes and a number has none, so the kind
        // is checked along with the value.
        const char* value;  // as JSON
    } cases[] = {
        {"16", "16"},        {"-0.25", "-0.25"},     {".5", "0.5"},
        {"+3", "3"},         {"1e-3", "0.001"},      {"true", "true"},
        {"inf", "\"inf\""}, {"nan", "\"nan\""},    {"0x10", "\"0x10\""},
        {"nvgau", "\"nvgau\""},
        // Escapes are decoded to UTF-8; a pair of surrogates is one character, a lone one U+FFFD.
        {"\"\\u00e9t\\u00e9\"", "\"\xc3\xa9t\xc3\xa9\""},
        {"\"\\ud83d\\ude00!\"", "\"\xf0\x9f\x98\x80!\""},
        {"\"\\ud800x\"", "\"\xef\xbf\xbdx\""},
    };
    for (const auto& c : cases) {
        Script s;
        ScriptError e;
        // The parser does not ask whether a probe exists, so any well-formed name will do. Unknown
        // names are found only when the script runs.
        ASSERT_TRUE(app::parseScript(std::string("set some.probe ") + c.word, s, e)) << c.word << ": " << e.text();
        EXPECT_EQ(s.commands.at(0).value.dump(), c.value) << c.word;
    }
}

// Both operands are written as JSON, which lets a case include null and keeps "10" the text apart
// from 10 the number.
struct Comparison {
    const char* a;
    Compare op;
    const char* b;
    bool holds;
};

TEST(ScenarioScript, ComparesNumbersFlagsAndTextsByKind) {
    const Comparison cases[] = {
        {"2", Compare::Lt, "10", true},         // numbers by value, not as text
        {"16", Compare::Ge, "16", true},
        {"0.1", Compare::Eq, "0.1", true},
        {"true", Compare::Eq, "1", true},       // a flag counts as 0 or 1 against a number
        {"false", Compare::Lt, "true", true},
        {"\"nvgau\"", Compare::Eq, "\"nvgau\"", true},
        {"\"b\"", Compare::Gt, "\"a\"", true},
        {"\"10\"", Compare::Eq, "10", false},   // a text never equals a number
        {"\"10\"", Compare::Ne, "10", true},
        {"\"10\"", Compare::Lt, "20", false},
        {"null", Compare::Eq, "0", false},      // a store key not written yet is not 0
        {"null", Compare::Eq, "null", true},
    };
    for (const Comparison& c : cases) {
        host::Json a, b;
        ASSERT_TRUE(host::Json::parse(c.a, a) && host::Json::parse(c.b, b));
        // Between a text and a number only "not equal" holds; equality and ordering are both
        // false. That is why waiting for a missing store key to equal 0 times out instead of
        // succeeding.
        EXPECT_EQ(app::compareValues(a, c.op, b), c.holds) << c.a << ' ' << app::compareText(c.op) << ' ' << c.b;
    }
}

// Words far longer or deeper than anyone types are read like short ones: an
// error or a value, never a crash from running out of stack.
TEST(ScenarioScript, HugeAndDeeplyNestedWordsAreReadWithoutRunningOutOfStack) {
    // A million ones overflow a double and are refused as not finite. A one behind a million zeros
    // is merely too small, so it is accepted as a wait. A hundred thousand brackets are far deeper
    // than the JSON parser will follow.
    const std::string digits(1'000'000, '1'), zeros(1'000'000, '0'), brackets(100'000, '[');
    const struct {
        std::string line;
        bool ok;
        // An empty string is found in any text, so such a case checks only that the line parses.
        // The leading quote in "\"[[[[" shows that the brackets were kept as text, whereas
        // [[[[1]]]] stays a real array.
        const char* message;  // a part of the error, or of the value as JSON
    } cases[] = {
        {"wait " + digits, false, "is not a finite number"},
        {"wait 0." + zeros + "1", true, ""},
        {"tap " + digits + "x 1", false, "is not a number"},
        {"set some.probe " + brackets, true, "\"[[[["},  // too deep for JSON: a bare word
        {"set some.probe " + brackets + std::string(100'000, ']'), true, "\"[[[["},
        {"set some.probe [[[[1]]]]", true, "[[[[1]]]]"},
    };
    for (const auto& c : cases) {
        Script s;
        ScriptError e;
        const bool ok = app::parseScript(c.line, s, e);
        // The lines and messages can be a million characters long, so only their beginnings go
        // into the failure output.
        ASSERT_EQ(ok, c.ok) << c.line.substr(0, 40) << ": " << e.text().substr(0, 200);
        const std::string said = ok ? s.commands.at(0).value.dump() : e.message;
        EXPECT_NE(said.find(c.message), std::string::npos) << c.line.substr(0, 40) << ": " << said.substr(0, 200);
    }
    // JSON itself takes nesting a person writes and refuses what could only exhaust the stack.
    host::Json j;
    // A depth of 100 must parse and one of 100,000 must not, whether or not the brackets are
    // closed. The exact limit between the two is left open here.
    EXPECT_TRUE(host::Json::parse(std::string(100, '[') + std::string(100, ']'), j));
    EXPECT_FALSE(host::Json::parse(std::string(100'000, '{'), j));
    EXPECT_FALSE(host::Json::parse(std::string(100'000, '[') + std::string(100'000, ']'), j));
}
