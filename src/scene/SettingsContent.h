#pragma once
#include "platform/Scene.h"

namespace scene {

/// The player's settings and the display settings they drive; early, so that
/// what is built after it reads them.
void addSettings(host::Scene& s);
/// Hooks the settings to the interface once it exists (the HUD's text size),
/// and adds the first start's card of controls to the main menu.
void wireSettings(host::Scene& s);

} // namespace scene
