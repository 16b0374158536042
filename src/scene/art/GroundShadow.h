#pragma once
// A soft dark disc on the ground under a figure. There are no shadow maps; this
// grounds the figure and shows where it will come down. The ground is the
// lowest height the figure's soles have been at: the disc stays there while the
// figure jumps or runs along a roof (where the roof hides it), shrinking and
// fading with the height, and follows the figure down to any lower ground.
#include <limits>

#include "platform/Component.h"

namespace art {

class GroundShadow : public host::Component {
public:
    float radius = 0.45f;   ///< on the ground, units
    float soleHeight = 0;   ///< the soles above the figure's root, units
    float opacity = 0.35f;  ///< on the ground
    float fadeHeight = 5;   ///< units above the ground at which it is smallest and faintest

    void lateUpdate() override;

private:
    float groundY_ = std::numeric_limits<float>::max();
};

/// Adds a shadow of `radius` under a figure's root (all shadows share one disc).
void addGroundShadow(host::GameObject& figure, float radius, float soleHeight);

} // namespace art
