#include "chaser/emty.h"

#include "cameras/folow.h"
#include "chaser/IkEmty.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;

namespace {
// Waits this short last one frame, so the ramps move one step per frame.
constexpr double kFrameWait = 0.0001;
constexpr double kTick = 0.1;
} // namespace

void emty::start() {
    emtyplayer = this;
    alowcallhere = true;
    amin = gameObject().getComponent<host::Animator>();
    isactac = false;
    con = gameObject().findChild(names::pCylinder17);
    die = 1;
}

void emty::update() {
    if (isactac && playertaget && transform().position().z >= playertaget->transform().position().z - 2) {
        setFlag(anim::play, false);
        isactac = false;
    }
}

host::Task emty::intheplay() {
    if (con) con->setActive(true);
    setFlag(anim::play, true);
    // Each step waits a frame first: whoever starts the ramp may set the distance
    // in the same frame (the run start puts it at 10 just after).
    for (int step = 0; step < rampSteps; ++step) {
        co_await wait::seconds(kFrameWait);
        if (folow::distance <= closeDistance) break;
        folow::distance -= closeStep;
    }
}

host::Task emty::animationrunplay() {
    if (con) con->setActive(true);
    int i = 0;
    // Waits before each test: play again starts this while the chaser still stands
    // at the catch, and puts it back to 10 in the same frame.
    for (int step = 0; step < rampSteps; ++step) {
        co_await wait::seconds(kFrameWait);
        if (folow::distance <= closeDistance) break;
        folow::distance -= closeStep;
        ++i;
    }
    setFlag(anim::play, true);
    i = 0;
    co_await wait::seconds(kTick);

    // The stay. A run that is over by its end leaves the chaser standing close.
    for (;;) {
        if (i >= stayTicks && Playermuving::isplay) break;
        if (++i > stayTicks) co_return;
        co_await wait::seconds(kTick);
    }

    die = 0;
    co_await wait::seconds(0.02);
    // Every step tests again: another ramp may be moving the distance at the same time.
    for (int step = 0; step < rampSteps; ++step) {
        co_await wait::seconds(0.001);
        if (folow::distance < backDistance) folow::distance += backStep;
    }
    if (Playermuving::isplay && con) con->setActive(false);
}

void emty::startatact() {
    ++die;
    if (die != 2) return;
    OnanimationCash();
    if (!Manageritem::van) {
        if (Playermuving* p = Playermuving::player.get()) {
            p->enterthedie();
            p->startTask(p->DelaytoFixAnimation());
        }
    }
    die = 0;
}

host::Task emty::alowcalltheactact() {
    alowcallhere = false;
    co_await wait::seconds(kTick);
    alowcallhere = true;
}

void emty::OnanimationCash() {
    setFlag(anim::cut, true);
    Playermuving* p = Playermuving::player.get();
    if (p) p->startTask(p->OntheCasth());
    folow::distance = catchDistance;
    // In the left lane the chaser stands on the runner's +x side and grabs with its
    // right hand; elsewhere it stands on the -x side and grabs with its left.
    vec3 euler;
    if (p && p->position().x <= -2) {
        IkEmty::iklegth1 = 1;
        folow::height1 = 0.5f;
        euler = vec3(0, -160, 0);
    } else {
        IkEmty::iklegth = 1;
        folow::height1 = -1.3f;
        euler = vec3(0, 120, 0);
    }
    if (p) p->Inthecatch();
    transform().setEulerAngles(euler);
}

void emty::exittheactack() {
    die = 0;
    if (con) con->setActive(false);
}

void emty::Agan() {
    transform().translate(vec3(0, 0, -10));
    isactac = true;
    alowcallhere = true;
    die = 1;
}

void emty::ResutTranformemty() {
    folow::distance = backDistance;
    IkEmty::iklegth = 0;
    IkEmty::iklegth1 = 0;
    folow::height1 = 0;
    transform().setEulerAngles(vec3(0));
    setFlag(anim::cut, false);
}

void emty::jump() { setFlag(anim::jump, true); }
void emty::ExitJump() { setFlag(anim::jump, false); }

void emty::OnthePause() {
    if (amin) amin->setEnabled(false);
}

void emty::OntheResume() {
    if (amin) amin->setEnabled(true);
}

void emty::actac() { isactac = true; }
void emty::actacisfolowplayer() { setFlag(anim::play, true); }

void emty::setFlag(host::ParamId name, bool on) {
    // The runner may make the chaser jump before the chaser has started.
    if (!amin) amin = gameObject().getComponent<host::Animator>();
    if (amin) amin->setBool(name, on);
}
