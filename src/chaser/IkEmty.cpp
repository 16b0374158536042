/*
 * Pulls both hands of the chaser's model to one grab point, chosen by the selected character's
 * name. The choice is made at start and again on each `sEttaget` call, while weights and position
 * are read afresh at every animation pass.
 */
#include "chaser/IkEmty.h"

#include "runstate/Tags.h"
#include "runstate/managerdata.h"

void IkEmty::start() {
    IKMAGNET = this;
    sEttaget();
    if (animationPlayer) {
        // The callback holds a checked handle rather than `this`, since the animator may outlive
        // this component.
        host::Ref<IkEmty> self(this);
        animationPlayer->onAnimatorIK = [self] {
            if (IkEmty* ik = self.get()) ik->OnAnimatorIK();
        };
    }
}

void IkEmty::sEttaget() {
    managerdata* profile = managerdata::manager.get();
    if (!profile) return;
    const std::string who = profile->Getnowcharacter();
    if (who == names::nvchinh) maintaget = positionmangnetl;
    else if (who == names::nvgirl) maintaget = positionmangnetlgirl;
    else if (who == names::nvgau) maintaget = positionmangnetlgau;
}

void IkEmty::OnAnimatorIK() {
    if (!animationPlayer) return;
    // Set even without a grab point, so a weight put back to 0 always lets the hand go.
    animationPlayer->setIKPositionWeight(host::AvatarGoal::LeftHand, iklegth);
    animationPlayer->setIKPositionWeight(host::AvatarGoal::RightHand, iklegth1);
    if (maintaget) {
        const host::vec3 p = maintaget->transform().position();
        animationPlayer->setIKPosition(host::AvatarGoal::LeftHand, p);
        animationPlayer->setIKPosition(host::AvatarGoal::RightHand, p);
    }
}
