#pragma once
namespace host { class Scene; }

namespace scene {
/// The character models under the runner "Player", the chaser with its follower,
/// model and "pCylinder17", the height follower, and the game flow's UImanager.
/// Build after the runner.
void buildChaserContent(host::Scene& s);
} // namespace scene
