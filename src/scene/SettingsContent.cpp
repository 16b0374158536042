/*
 * Sets up the player's settings in two passes linked only by object names: addSettings creates the
 * objects, and wireSettings looks them up again once the interface is built.
 */
#include "scene/SettingsContent.h"

#include "platform/render/DisplaySettings.h"
#include "scene/ui/ControlsCard.h"
#include "settings/ControlsIntro.h"
#include "settings/GameSettings.h"
#include "settings/LargeText.h"
#include "settings/SettingsProbes.h"

namespace scene {

void addSettings(host::Scene& s) {
    host::GameObject& o = s.createObject("GameSettings");
    auto& display = o.addComponent<host::DisplaySettings>();
    o.addComponent<GameSettings>().display = &display;
    // Before the menu focus, which then sees the card's button in the frame the card comes up.
    s.createObject("ControlsIntro").addComponent<ControlsIntro>();
    registerSettingsProbes();
}

void wireSettings(host::Scene& s) {
    host::GameObject* owner = s.findAny("GameSettings");
    GameSettings* settings = owner ? owner->getComponent<GameSettings>() : nullptr;
    host::GameObject* hud = s.findAny("panelcoin");
    // With either side missing the hook is skipped without an error; the card below depends on the
    // menu alone.
    if (settings && hud) settings->hud = &hud->addComponent<LargeText>();
    if (host::GameObject* menu = s.findAny("panelmain")) buildControlsCard(s, *menu);
}

} // namespace scene
