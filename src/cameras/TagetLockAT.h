#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The look-at target of the camera body: it trails the runner with damping
/// across and up, level with it along the track, within a height band.
class TagetLockAT : public host::Component {
public:
    host::Ref<host::GameObject> TAGETPLAYER;  ///< the object trailed (the runner)
    float height = 0;                         ///< vertical offset above the runner
    float height1 = 0;                        ///< sideways (x) offset
    float heightDamping = 2;                  ///< rate of the vertical follow, 1/s
    float heightDamping1 = 2;                 ///< rate of the sideways follow, 1/s

    /// The target never leaves this height band, whatever the runner does.
    static constexpr float minY = -1;
    static constexpr float maxY = 7;

    /// After the per-frame updates and before the camera body turns toward it.
    void lateUpdate() override;
};
