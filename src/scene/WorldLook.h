#pragma once
namespace host { class Scene; }

namespace scene {

/// The sun, the ambient light, the sky gradient and the fog that hides the
/// far end of the track.
void addWorldLook(host::Scene& s);

} // namespace scene
