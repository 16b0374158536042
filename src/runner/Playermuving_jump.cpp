// Jump, roll and the jump pose.
#include "chaser/emty.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;

namespace {
constexpr float kJumpVy = 15;          // rises 15^2 / (2 * 40) = 2.81 units, lands after 0.75 s
constexpr float kSneakersJumpVy = 27;
constexpr float kSneakersTop = 7;      // height where a sneakers jump turns to slow gravity
constexpr float kRollVy = -20;
constexpr float kSneakersRollVy = -25;
constexpr double kRollSeconds = 0.5;
} // namespace

void Playermuving::Jump() {
    if (Manageritem::baylongcoin || Manageritem::baycoin || !alowjupm) return;
    if (rb) rb->setUseGravity(true);
    setFlag(anim::cash, false);
    setFlag(anim::die, false);
    alowjupm = false;

    transform().translate(vec3(0, 0, 0.2f));
    playSwipe();
    jupamin();
    if (emty::emtyplayer) emty::emtyplayer->jump();

    if (Manageritem::giay) {
        setVelocity(vec3(0, kSneakersJumpVy, 0));
        host::setGravity(sneakersGravity);
        startTask(delayforjumpdow());
    } else {
        setVelocity(vec3(0, kJumpVy, 0));
        host::setGravity(jumpGravity);
    }
    setFlag(anim::down, false);
    startTask(FixJump());
}

host::Task Playermuving::FixJump() {
    // Re-applies the take-off for as long as the runner is not rising (a contact
    // in the same step can eat it).
    for (int polls = 0; polls < 20; ++polls) {
        co_await wait::seconds(0.0001);
        if (velocity().y > 1) {
            alowjupm = false;
            co_return;
        }
        setVelocity(vec3(0, kJumpVy, 0));
    }
}

host::Task Playermuving::delayforjumpdow() {
    for (int polls = 0; polls < 200; ++polls) {
        co_await wait::seconds(0.001);
        if (position().y >= kSneakersTop) {
            setVelocity(vec3(0));
            host::setGravity(sneakersTopGravity);
            co_return;
        }
    }
}

host::Task Playermuving::Muvingdow() {
    playSwipe();
    if (Manageritem::baylongcoin || Manageritem::baycoin) co_return;
    setFlag(anim::die, false);
    setCapsule(lowShape);
    const bool onBoard = Manageritem::van;
    if (onBoard) {
        SetVan(false);
        if (downvan) downvan->setActive(true);
    }
    setFlag(onBoard ? "downhavevan" : "nam", true);

    // Dropping the sideways speed ends a lane change; the runner snaps to a lane.
    setVelocity(vec3(0, Manageritem::giay ? kSneakersRollVy : kRollVy, 0));
    co_await wait::seconds(kRollSeconds);

    if (!Manageritem::giay) setCapsule(standingShape);
    if (Manageritem::van) {
        SetVan(true);
        if (downvan) downvan->setActive(false);
    }
    setFlag(anim::nam, false);
    setFlag(anim::downhavevan, false);
}

void Playermuving::jupamin() { setFlag(anim::jump, true); }

void Playermuving::runamin() {
    setFlag(anim::jump, false);
    if (emty::emtyplayer) emty::emtyplayer->ExitJump();
}
