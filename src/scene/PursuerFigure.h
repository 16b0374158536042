#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace scene {

/// Draws the pursuer's figure where a figure can be. The follower puts the
/// chaser's object where the chase wants it: close behind, beside the runner at
/// a catch, level with the runner's height, in jumps of the distance. The
/// figure, a child of that object, is drawn standing on what lies under it,
/// clear of the trains beside the runner's lane, running in when the chase
/// pulls it close at once, and running (flag "moving") whenever it moves.
/// Runs after the follower and before the figure's pose.
class PursuerFigure : public host::Component {
public:
    host::Ref<host::GameObject> figure;     ///< the drawn figure, a child of this object
    host::Ref<host::GameObject> runner;     ///< whose lane and ground it keeps to
    host::Ref<host::Animator> animator;     ///< the chaser's controller; gets "moving"
    float footLift = 0;          ///< the figure's feet above its root
    float runnerFeetDrop = 1;    ///< the runner's feet below its object
    float bodyRadius = 0.45f;    ///< kept this far from a train's side
    float runInSpeed = 30;       ///< units/s: the fastest it closes up on the runner
    float settleRate = 15;       ///< 1/s: how fast it follows a change of ground
    float turnRate = 12;         ///< 1/s: how fast it turns to where it goes
    float jumpRise = 1.5f;       ///< the most a jump lifts it off its ground
    float movingSpeed = 1;       ///< units/s over the ground that count as moving

    void lateUpdate() override;

private:
    bool placed_ = false;
    float gap_ = 0;       // drawn distance behind the runner along z
    float rootY_ = 0;     // drawn height of the figure's root
    host::vec3 last_{0};  // drawn position last frame
    float stillFor_ = 0;  // seconds without motion
    bool moving_ = false;
    host::quat heading_{1, 0, 0, 0};  // where it last moved
    host::quat facing_{1, 0, 0, 0};
};

} // namespace scene
