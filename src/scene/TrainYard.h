#pragma once
namespace host { class Scene; }

namespace scene {
/// The scene "trainyard": a siding where the train spawner lays its line-up
/// once, with a turntable and a few loose coins. Nothing of the run is in it.
void buildTrainYard(host::Scene& s);
inline constexpr const char* kTrainYardScene = "trainyard";
} // namespace scene
