#pragma once
#include "platform/Scene.h"

namespace scene {

/// The card of controls the first start shows over the main menu `menu`.
void buildControlsCard(host::Scene& s, host::GameObject& menu);

} // namespace scene
