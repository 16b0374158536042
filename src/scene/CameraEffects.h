#pragma once
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace scene {

/// The flight effect ("EffctsFly"): speed streaks rushing past the lens,
/// around the edges of the view and clear of the runner below its middle.
/// Built inactive under the lens; the run camera shows it during long flights.
host::GameObject& buildFlightStreaks(host::Scene& s, host::GameObject& lens);

/// The burst placed before the lens when the hoverboard breaks or the runner
/// is revived ("Effects"): a bright core with rays flying out; it removes itself.
host::Template burstTemplate();

} // namespace scene
