/*
 * Steers the hands of the runner's model. The instance last started or enabled is published in
 * IKMAGNET; the weights are shared by all instances, while the targets are each one's own.
 */
#include "runner/IKanimation.h"

#include "runstate/Manageritem.h"

void IKanimation::start() {
    IKMAGNET = this;
    if (animationPlayer) {
        // The callback holds a Ref instead of `this` and checks it on each call, in case the
        // component is gone before the animator.
        host::Ref<IKanimation> self(this);
        animationPlayer->onAnimatorIK = [self] {
            if (IKanimation* ik = self.get()) ik->OnAnimatorIK();
        };
    }
}

void IKanimation::onEnable() { IKMAGNET = this; }

void IKanimation::SetIKnamCham() { positionRighHand = positionmangnetl; }

void IKanimation::Deleteikbay() {
    if (!Manageritem::hutcoin) iklegth = 0;
    iklegth1 = 0;
}

void IKanimation::OnAnimatorIK() {
    if (!animationPlayer) return;
    animationPlayer->setIKPositionWeight(host::AvatarGoal::RightHand, iklegth);
    animationPlayer->setIKPositionWeight(host::AvatarGoal::LeftHand, iklegth1);
    if (positionRighHand)
        animationPlayer->setIKPosition(host::AvatarGoal::RightHand, positionRighHand->transform().position());
    if (positionLeftHand)
        animationPlayer->setIKPosition(host::AvatarGoal::LeftHand, positionLeftHand->transform().position());
}
