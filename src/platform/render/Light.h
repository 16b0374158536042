#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Registry.h"

namespace host {

/// A directional light shining along its object's forward (+z) axis.
class Light : public Component, public Registered<Light> {
public:
    vec3 color{1, 0.97f, 0.9f};  ///< linear RGB
    float intensity = 1;
};

/// Scene-wide look: ambient light, the sky gradient and distance fog toward
/// the horizon colour. The renderer uses the first active one.
class RenderSettings : public Component, public Registered<RenderSettings> {
public:
    vec3 ambient{0.45f, 0.48f, 0.55f};
    vec3 skyTop{0.35f, 0.6f, 0.95f};
    vec3 skyHorizon{0.82f, 0.9f, 0.98f};
    bool fog = true;
    float fogStart = 60;   ///< units from the camera where fog begins
    float fogEnd = 220;    ///< units from the camera where only fog is seen
};

} // namespace host
