#pragma once
#include "platform/Engine.h"

namespace scene {

/// A lane effect's glint: it shrinks away and hides itself, so that each coin
/// coming into the activation window flashes once.
class LaneGlint : public host::Component {
public:
    float seconds = 0.4f;
    void onEnable() override { age_ = 0; }
    void update() override;

private:
    float age_ = 0;
};

/// The max-speed meter with its gauge on the HUD, its flying icons and coin
/// emitters, the dash's smashing volume with the wreck models, and the
/// activation window with its lane effects. After the runner, the sound, the
/// track and the interface; before the effects, which hand the meter its ball.
void buildBoost(host::Scene& s);

/// Where the volumes sit, relative to the runner's z (and, for the smashing
/// volume, its height); docs/track.md explains the choice.
namespace boostgeo {
inline constexpr float windowBehind = 25;   ///< behind the camera, so nothing seen is switched off
inline constexpr float windowAhead = 115;   ///< past where the fog hides everything from any camera place
inline constexpr float windowHalfWidth = 8;
inline constexpr float windowBottom = -6, windowTop = 34;  ///< world y: the ground to above the flight trails
inline constexpr float smashBehind = 1, smashAhead = 14;
inline constexpr float smashHalfWidth = 4;  ///< the three lanes, not the bridges' pillars
inline constexpr float smashBelow = 1.5f, smashAbove = 3.5f;  ///< about the runner's height
}  // namespace boostgeo

} // namespace scene
