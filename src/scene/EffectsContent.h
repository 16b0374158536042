#pragma once
namespace host { class Scene; }

namespace scene {

/// The small effects: the dash's ball on the runner, the mystery box's
/// sparkles, and the components the scene carries by name only. After the
/// runner, the sound and the interface.
void buildEffects(host::Scene& s);

} // namespace scene
