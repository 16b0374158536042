#pragma once
namespace host { class Scene; }

namespace scene {
/// The ground under the three lanes, the runner "Player" with its body, capsule,
/// head and model, and the swipe and double-tap input.
void buildRunner(host::Scene& s);
} // namespace scene
