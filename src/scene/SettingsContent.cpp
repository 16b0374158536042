#include "scene/SettingsContent.h"

#include "platform/render/DisplaySettings.h"
#include "settings/GameSettings.h"
#include "settings/LargeText.h"
#include "settings/SettingsProbes.h"

namespace scene {

void addSettings(host::Scene& s) {
    host::GameObject& o = s.createObject("GameSettings");
    auto& display = o.addComponent<host::DisplaySettings>();
    o.addComponent<GameSettings>().display = &display;
    registerSettingsProbes();
}

void wireSettings(host::Scene& s) {
    host::GameObject* owner = s.findAny("GameSettings");
    GameSettings* settings = owner ? owner->getComponent<GameSettings>() : nullptr;
    host::GameObject* hud = s.findAny("panelcoin");
    if (settings && hud) settings->hud = &hud->addComponent<LargeText>();
}

} // namespace scene
