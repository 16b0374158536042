#pragma once
namespace host { class GameObject; class Scene; }

namespace scene {
/// Path below each character model to where the chaser's hands grab it.
inline constexpr const char* kGrabPoint = "Hips/Torso/GrabPoint";

/// Height of the soles above a model that stands one unit below the runner
/// object: they touch the ground the standing capsule rests on.
float modelFootLift();

/// The three character models under the runner, each with its animation
/// controller, hand rig, grab point, sneaker anchors and board; the three boards
/// on every board holder; the menu props. Wires them into the runner.
void buildCharacterModels(host::Scene& s, host::GameObject& runner);
} // namespace scene
