#pragma once
namespace host { class Scene; }

namespace scene {
/// The track: its pieces, the tutorial stretch and the track generator with
/// every template it clones.
void buildTrack(host::Scene& s);
}  // namespace scene
