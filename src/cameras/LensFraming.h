#pragma once
#include "platform/Engine.h"

/// On the lens, under the camera body: tilts the lens a little against the
/// body so that the middle of the runner's figure stays in a band of the lower
/// half of the picture. The body aims at the look-at target, which never rises
/// above y 7; high in a flight that aim alone would put the runner, and the
/// coins ahead of it, at the top of the picture or above it.
class LensFraming : public host::Component {
public:
    /// Viewport heights the figure's middle is kept between, easing back...
    float lowest = 0.22f, highest = 0.42f;
    /// ...and never outside, whatever the frame time.
    float hardLowest = 0.16f, hardHighest = 0.48f;
    float rate = 3;      ///< 1/s, of the ease toward the band
    float maxTilt = 60;  ///< degrees either way

    /// After the body has turned and the lens's own clip has placed it.
    void lateUpdate() override;
    float tilt() const { return tilt_; }

private:
    float tilt_ = 0;  // degrees, up
};
