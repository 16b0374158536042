#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace scene {

/// Draws the pursuer's figure where a figure can be. The follower puts the
/// chaser's object where the chase wants it: close behind, beside the runner at
/// a catch, level with the runner's height, in jumps of the distance. The
/// figure, a child of that object, is drawn standing on what lies under it,
/// clear of the trains beside the runner's lane, to one side while the camera
/// looks from too far back to see over it, running in when the chase pulls it
/// close at once, and running (flag "moving") whenever it moves.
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
    /// Close behind the runner while the camera's eye is further back than
    /// `farEye` (its move from the menu), where the lens cannot rise over it,
    /// the figure runs this far to one side, so that it hides no part of the runner.
    float asideDistance = 1;
    float asideSpeed = 4;        ///< units/s of that sidestep
    float farEye = 6.5f;         ///< units behind the runner
    float closeGap = 4;          ///< units behind the runner that count as close

    void lateUpdate() override;

private:
    bool placed_ = false;
    float gap_ = 0;       // drawn distance behind the runner along z
    float aside_ = 0;     // drawn sideways step off the chase's x
    float rootY_ = 0;     // drawn height of the figure's root
    host::vec3 last_{0};  // drawn position last frame
    float stillFor_ = 0;  // seconds without motion
    bool moving_ = false;
    host::quat heading_{1, 0, 0, 0};  // where it last moved
    host::quat facing_{1, 0, 0, 0};
};

} // namespace scene
