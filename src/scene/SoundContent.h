#pragma once
namespace host { class Scene; }

namespace scene {
/// The sound object with its eleven named players and their synthesized
/// clips, the listener on the main camera, and the max-speed meter's
/// coin-sound emitters. Comes after the runner and the cameras.
void addSound(host::Scene& s);
} // namespace scene
