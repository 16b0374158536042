#include "scene/WorldLook.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

namespace scene {

namespace {
constexpr float kGroundSize = 600;  // units a side: beyond the fog whichever way the camera looks
constexpr float kGroundTop = -0.12f;  // just under the track pieces' own grass
}

void GroundUnderView::lateUpdate() {
    if (const host::Camera* cam = host::Camera::main()) {
        const host::vec3 eye = cam->transform().position();
        transform().setPosition({eye.x, kGroundTop - 0.05f, eye.z});
    }
}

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
    look.fogStart = 40;
    look.fogEnd = kFogEnd;

    host::GameObject& ground = s.createObject("GroundUnderView");
    ground.transform().setPosition({0, kGroundTop - 0.05f, 0});
    ground.addComponent<host::MeshRenderer>(
        art::cachedMesh("world/ground", [] { return art::box({kGroundSize, 0.1f, kGroundSize}, art::palette::trackside); }));
    ground.addComponent<GroundUnderView>();
}

} // namespace scene
