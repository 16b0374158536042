#pragma once
namespace host { class Engine; }

namespace app {
/// Probes of the clock, the run, the power-up flags and the profile
/// ("time.*", "run.*", "flags.*", "store.<key>"). Other areas register theirs
/// where their components live.
void registerCoreProbes(host::Engine& engine);
} // namespace app
