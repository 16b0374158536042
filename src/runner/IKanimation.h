#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

/// Hand goals of the runner's model: both hands hold the jetpack's grips, the
/// right hand holds the magnet.
class IKanimation : public host::Component {
public:
    static inline host::ClassValue<host::Ref<IKanimation>> IKMAGNET;
    static inline host::ClassValue<float> iklegth{0};   ///< right-hand weight, 0 or 1
    static inline host::ClassValue<float> iklegth1{0};  ///< left-hand weight, 0 or 1

    host::Ref<host::Animator> animationPlayer;    ///< the model's controller
    host::Ref<host::GameObject> positionRighHand; ///< right-hand target
    host::Ref<host::GameObject> positionLeftHand; ///< left-hand target
    host::Ref<host::GameObject> positionmangnetl; ///< where the hand holding the magnet goes

    void start() override;
    /// Each character model has its rig; the one shown is the one the runner talks to.
    void onEnable() override;
    /// The right hand goes to the magnet target.
    void SetIKnamCham();
    /// Lets go of the jetpack; a magnet keeps the right hand where it is.
    void Deleteikbay();
    void SetIKBay() {}
    /// Runs at each animation pass of `animationPlayer`.
    void OnAnimatorIK();
};
