#pragma once
#include "platform/Scene.h"

namespace scene {

/// The staged intro around the start of the track, and the probes of the
/// intro and the tutorial.
void buildIntro(host::Scene& s);

} // namespace scene
