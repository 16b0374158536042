#pragma once
namespace host { class Scene; }

namespace scene {
/// The camera body's component on the main camera ("Main Camera").
void addCameraBody(host::Scene& s);
} // namespace scene
