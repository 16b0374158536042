#include "scene/StandInRunFlow.h"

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

host::Task StandInRunFlow::startRun() {
    phase_ = Phase::Starting;
    if (emty* chaser = emty::emtyplayer.get()) chaser->startTask(chaser->intheplay());
    folow::distance = 10;
    co_await wait::seconds(1.3);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 5;
    if (Playermuving* runner = Playermuving::player.get()) runner->muvingtomodelonthestart();
    emty::isactac = true;
    emty::die = 1;
    beginRun();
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
    beginRun();
    Playermuving::isplay = true;
    runner->clicontheplayagainseleckey();
    if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
}

void StandInRunFlow::beginRun() {
    if (Playermuving* runner = Playermuving::player.get()) runner->intheplaysceenmain();
    if (emty* chaser = emty::emtyplayer.get()) chaser->startTask(chaser->animationrunplay());
    // The first run of a profile is the slowed tutorial.
    host::time().setTimeScale(host::store().hasKey("hd") ? 0.8f : 0.6f);
    UImanager::coinforuplv = 2000;
    lostCalls_ = lostCalls();
    phase_ = Phase::Running;
    startTask(easeIn());
}

// The speed climbs by one a frame up to 16.
host::Task StandInRunFlow::easeIn() {
    for (int step = 0; step < 17; ++step) {
        if (Playermuving::speedmuving <= 15) Playermuving::speedmuving += 1;
        co_await wait::frame();
    }
}

void addStandInRunFlow(host::Scene& s) { s.createObject("StandInRunFlow").addComponent<StandInRunFlow>(); }

} // namespace scene
