#pragma once
namespace host { class Engine; }

namespace scene {
/// Registers the game's scene "mainlv" and the train yard with the engine.
void registerScenes(host::Engine& engine);
inline constexpr const char* kMainScene = "mainlv";
} // namespace scene
