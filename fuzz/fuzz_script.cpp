// Scenario script text into the parser. Whatever it accepts must keep to the
// limits the runner relies on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Script script;
    app::ScriptError error;
    if (!app::parseScript(text, script, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    using Kind = app::ScriptCommand::Kind;
    for (const app::ScriptCommand& c : script.commands) {
        if (c.line < 1) std::abort();
        switch (c.kind) {
        case Kind::Frames:
            if (c.count < 0) std::abort();
            break;
        case Kind::Wait:
            if (!(c.seconds >= 0 && c.seconds <= app::kMaxWaitSeconds)) std::abort();
            break;
        case Kind::Until:
            if (c.seconds > app::kMaxWaitSeconds || c.probe.name.empty()) std::abort();
            break;
        case Kind::Tap: case Kind::Press: case Kind::Move: case Kind::Teleport:
            for (int k = 0; k < 3; ++k)
                if (!(std::abs(c.point[k]) <= app::kMaxCoordinate)) std::abort();
            break;
        default:
            break;
        }
        // A value the parser made can always be compared and written back out.
        (void)app::compareValues(c.value, c.op, c.value);
        (void)c.value.dump();
    }
    return 0;
}
