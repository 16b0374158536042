#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Registry.h"

namespace host {

/// A view into the scene from its object, looking along +z with +y up.
class Camera : public Component, public Registered<Camera> {
public:
    Camera();
    Camera(const Camera& o);

    float fieldOfView = 60;       ///< vertical, degrees (perspective)
    float nearClipPlane = 0.3f;   ///< units
    float farClipPlane = 1000;    ///< units
    bool orthographic = false;
    float orthographicSize = 5;   ///< half the view height, units (orthographic)
    /// Per layer: objects farther than this are not drawn; 0 means the far clip.
    std::array<float, 32> layerCullDistances{};
    vec3 backgroundColor{0.5f, 0.7f, 0.9f};  ///< where no sky is set
    /// Width over height; 0 follows the screen.
    float aspectOverride = 0;

    float aspect() const;
    /// Distance beyond which objects on `layer` are culled, units.
    float cullDistance(int layer) const;

    /// World to camera space: x right, y up, +z ahead (left-handed, as the world).
    mat4 viewMatrix() const;
    /// Camera space to GL clip space (depth -1..1 from near to far).
    mat4 projectionMatrix() const;

    /// x, y: 0..1 from the bottom-left of the view; z: units in front of the
    /// camera (negative behind it).
    vec3 worldToViewportPoint(const vec3& world) const;

    /// The first active camera tagged "MainCamera", otherwise the first active
    /// camera; nullptr when there is none.
    static Camera* main();

private:
    std::uint64_t serial_;
};

} // namespace host
