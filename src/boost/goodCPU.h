#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The activation window around the runner (a trigger box that travels with
/// it): coins and pickups entering it are switched on, with a lane effect at
/// each coin; coins leaving it are switched off, pickups destroyed and passed
/// obstacles deactivated for reuse. Off while the lost screen shows.
class goodCPU : public host::Component {
public:
    static inline host::ClassValue<host::Ref<goodCPU>> intance;

    // Lane effects, placed at a coin entering the window.
    host::Ref<host::GameObject> bumleft;   ///< x < -0.1
    host::Ref<host::GameObject> bum;       ///< -0.1 < x < 0.1
    host::Ref<host::GameObject> bumright;  ///< x > 0.1

    static constexpr float kFarClip = 100;  ///< the camera's depth in a run
    static constexpr float kSafeStartZ = 30;  ///< passed obstacles stay until the runner is beyond this

    void start() override { intance = this; }
    /// On (a run starts): the window works and the camera sees far again. Off:
    /// the window stops (the lost screen).
    void GetStartrotay(bool value);

    void onTriggerEnter(host::Collider& other) override;
    void onTriggerExit(host::Collider& other) override;

    /// The lane effect for a coin at `x`, or none exactly on the lane edges.
    host::GameObject* laneEffect(float x) const;
};

/// The second window, for pickups: shows what enters and destroys what
/// leaves, double coins excepted.
class GoddCPUshow : public host::Component {
public:
    void onTriggerEnter(host::Collider& other) override;
    void onTriggerExit(host::Collider& other) override;
};
