#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// Keeps its object behind the runner; the chaser stands on one. The chaser and
/// the game flow move it closer or further by changing the class-wide offsets.
class folow : public host::Component {
public:
    static inline host::ClassValue<float> distance{7};  ///< units behind the target along z (20 once a follower starts)
    static inline host::ClassValue<float> height1{0};   ///< sideways (x) offset from the target

    host::Ref<host::GameObject> target;  ///< the object followed (the runner)
    float height = 0;                    ///< vertical offset above the target
    float heightDamping = 2;             ///< rate of the vertical follow, 1/s
    float heightDamping1 = 2;            ///< rate of the sideways follow, 1/s

    /// The follower never leaves this height band, whatever the target does.
    static constexpr float minY = -1;
    static constexpr float maxY = 7;

    void start() override;
    /// After the per-frame updates, so the follower sees where the runner went this frame.
    void lateUpdate() override;
};
