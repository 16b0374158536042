#pragma once
#include "platform/Math.h"

namespace host { class Scene; }

namespace scene {

/// The camera rig, after the runner and the game flow exist: the camera point
/// ("Camera Point", with `Perencamera` and its menu and start clips), the camera
/// body under it ("Camera Body", `Camerafolow`) carrying the lens ("Main
/// Camera"), the look-at target ("LookAtTarget") and the runner's blob shadow
/// ("PlayerShadow", `shader`).
void buildCameraRig(host::Scene& s);

// The camera point's clips, in world units and seconds. The camera body looks
// at the look-at target, which stands this far above the runner.
inline constexpr float kLookAtHeight = 0;
/// The menu view: in front of the runner's menu pose (which faces it, 7 behind
/// the start of the run), low enough that the figure stands between the title
/// and the play button, with the track ahead behind it.
inline constexpr host::vec3 kMenuView{-0.6f, 3, -14};
/// Where the move is as the runner sets off (1.3 s into the start): drawn back
/// a little while the runner turns toward the track.
inline constexpr float kSetOffSeconds = 1.3f;
inline constexpr host::vec3 kSetOffView{-0.5f, 6, -15};
/// The end of the move: where the run follow takes over, 5 units behind and 3
/// above the runner (which has run 0.5 s at speed 5 from z 0 by then).
inline constexpr float kMoveSeconds = 1.8f;
inline constexpr host::vec3 kRunView{0, 3.8f, -2.5f};

/// The lens, in the camera body's axes, in a run: above the point that the
/// follow places, so that it looks down over the pursuer running close behind
/// the runner and sees the runner's whole figure. In the menu it is level with
/// the body, and it rises during the start move.
inline constexpr host::vec3 kLensOffset{0, 2, 0};

} // namespace scene
