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
// at the look-at target, which is level with the runner along the track and
// this far above it; the clips keep the camera point on about the same slope
// down to it as the run follow, so that the body, which turns slowly, is
// already looking the right way when the run begins.
inline constexpr float kLookAtHeight = 0.35f;
/// The slope from the run follow's place (3 above and 5 behind the runner) down
/// to the look-at target.
inline constexpr float kViewSlope = (3 - kLookAtHeight) / 5;
/// The look-at target's height in the menu (the runner stands at 0.8).
inline constexpr float kMenuLookY = 0.8f + kLookAtHeight;
/// The menu view: behind and above the runner's menu pose, the track ahead.
inline constexpr host::vec3 kMenuView{-0.6f, kMenuLookY + 17 * kViewSlope, -17};
/// Where the move is as the runner sets off (1.3 s into the start).
inline constexpr host::vec3 kSetOffView{-0.4f, kMenuLookY + 14 * kViewSlope, -14};
/// The end of the move: where the run follow takes over, 5 units behind and 3
/// above the runner (which has run 0.5 s at speed 5 from z 0 by then).
inline constexpr float kMoveSeconds = 1.8f;
inline constexpr host::vec3 kRunView{0, 3.8f, -2.5f};

/// The lens, in the camera body's axes: above the point that the follow
/// places, so that it looks down over the pursuer running close behind the
/// runner and sees the runner's whole figure.
inline constexpr host::vec3 kLensOffset{0, 2, 0};

} // namespace scene
