#pragma once
#include <cstddef>
#include <iosfwd>

#include "app/ScenarioScript.h"
#include "platform/Engine.h"

namespace app {

class Autopilot;

struct RunnerSettings {
    /// Plays along from the first frame when set; `autopilot on` makes one otherwise.
    Autopilot* autopilot = nullptr;
    double dt = 1.0 / 60;         ///< unscaled seconds per frame
    double defaultTimeout = 30;   ///< unscaled seconds; for `until` without its own, and `teleport`
};

/// Runs a parsed script on the engine's loaded scene. Snapshots and object
/// lines go to `out` as JSON lines; failures to `err` as "script:LINE: ...".
/// Returns an exit code (Options.h): 0, or kExitUsage when a line fails (an
/// unknown probe, a timeout, a missing object or UI element).
int runScript(host::Engine& engine, const Script& script, const RunnerSettings& settings, std::ostream& out,
              std::ostream& err);

/// The largest script file read: a runaway file (/dev/zero) is refused, not swallowed.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

/// Reads and parses a whole script file ("-": standard input). Returns 0, or
/// kExitCannotStart (a file that cannot be read, a folder, over 16 MiB) or
/// kExitUsage (a bad line) after writing the reason to `err`.
int readScript(const std::string& path, Script& script, std::ostream& err);

} // namespace app
