#pragma once
#include "platform/Component.h"

namespace host { class Scene; }

namespace scene {

/// A wide field of grass under the whole view that moves with the main
/// camera, so that past the ends and sides of the track pieces the ground
/// goes on into the fog instead of stopping at an edge.
class GroundUnderView : public host::Component {
public:
    void lateUpdate() override;
};

/// The sun, the ambient light, the sky gradient, the fog that hides the far
/// end of the track and the ground under the view.
void addWorldLook(host::Scene& s);

/// Where the fog is complete, units from the camera: the track lays each new
/// stretch just beyond it, so nothing appears out of thin air.
inline constexpr float kFogEnd = 98;

} // namespace scene
