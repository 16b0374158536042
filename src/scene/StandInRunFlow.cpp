#include "scene/StandInRunFlow.h"

#include "cameras/Perencamera.h"
#include "cameras/folow.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "platform/Engine.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"

namespace wait = host::wait;

namespace scene {

namespace {
// Enter, a tap, or a jump (space, or A on a controller, which has no Enter).
bool startPressed() {
    const host::Input& in = host::input();
    return in.pressed(host::Key::Enter) || in.pressed(host::Key::Space) || in.pressed(host::Key::Up) ||
           in.pointer.released;
}

int lostCalls() { return UImanager::uimanager ? UImanager::uimanager->calls.Lost : 0; }
} // namespace

void StandInRunFlow::update() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    switch (phase_) {
    case Phase::Menu:
        sinceLoad_ += host::time().deltaTime();
        if (sinceLoad_ >= loadingSeconds && startPressed()) startTask(startRun());
        break;
    case Phase::Starting: break;
    case Phase::Running:
        if (lostCalls() != lostCalls_) {
            phase_ = Phase::Lost;
            startTask(endOffer());
        }
        break;
    case Phase::Lost: break;
    case Phase::GameOver:
        if (startPressed()) playAgain();
        break;
    }
}

// The camera's start move ends by starting the run camera (`playallgame`).
host::Task StandInRunFlow::startRun() {
    phase_ = Phase::Starting;
    if (emty* chaser = emty::emtyplayer.get()) chaser->startTask(chaser->intheplay());
    if (host::Animator* camera = cameraClips()) camera->setBool("play", true);
    folow::distance = 10;
    co_await wait::seconds(1.3);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 5;
    if (Playermuving* runner = Playermuving::player.get()) runner->muvingtomodelonthestart();
    if (host::Animator* camera = cameraClips()) {
        camera->setBool("play", true);
        camera->setBool("again", false);
    }
    emty::isactac = true;
    emty::die = 1;
    running();
}

// The offer's end without a revive: the runner goes back onto the track.
host::Task StandInRunFlow::endOffer() {
    // The offer opening ends every power-up, so none carries into the next run.
    if (Manageritem* items = Manageritem::mngitem.get()) items->DeleteAllItemWendie();
    co_await wait::seconds(offerSeconds);
    Playermuving::isplay = false;
    if (Playermuving* runner = Playermuving::player.get()) runner->startTask(runner->playagain(0));
    // The result screen comes a second later, once the restart has put the runner down.
    co_await wait::seconds(1);
    phase_ = Phase::GameOver;
}

void StandInRunFlow::playAgain() {
    Playermuving* runner = Playermuving::player.get();
    runner->setCapsule(Playermuving::standingShape);
    host::time().setTimeScale(0.8f);
    Playermuving::speedmuving = 15;
    UImanager::coinmuving = 0;
    UImanager::coin = 0;
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->playallgame();
    running();
    Playermuving::isplay = true;
    runner->clicontheplayagainseleckey();
    if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
}

void StandInRunFlow::running() {
    lostCalls_ = lostCalls();
    phase_ = Phase::Running;
}

host::Animator* StandInRunFlow::cameraClips() {
    Perencamera* cam = Perencamera::managerscen.get();
    return cam ? cam->gameObject().getComponent<host::Animator>() : nullptr;
}

void addStandInRunFlow(host::Scene& s) { s.createObject("StandInRunFlow").addComponent<StandInRunFlow>(); }

} // namespace scene
