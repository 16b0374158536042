#include "scene/WorldLook.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Light.h"
#include "scene/art/Palette.h"

namespace scene {

void addWorldLook(host::Scene& s) {
    host::GameObject& sun = s.createObject("Directional Light");
    // High and from behind the camera's right shoulder, so obstacle fronts are lit
    // and their sides fall into shade.
    sun.transform().setEulerAngles({52, -35, 0});
    auto& light = sun.addComponent<host::Light>();
    light.color = host::vec3(art::srgb(0xfff4e0));
    light.intensity = 1.05f;

    auto& look = s.createObject("RenderSettings").addComponent<host::RenderSettings>();
    look.ambient = host::vec3(art::srgb(0x8a9bb3));
    look.skyTop = host::vec3(art::palette::skyTop);
    look.skyHorizon = host::vec3(art::palette::skyHorizon);
    look.fog = true;
    look.fogStart = 70;
    look.fogEnd = 190;
}

} // namespace scene
