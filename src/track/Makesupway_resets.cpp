#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

using host::GameObject;
using host::vec3;

namespace {
// Where the runner goes back to, before the next trigger point.
constexpr float kLostRunBack = 45;
constexpr float kResumeBack = 30;
constexpr float kResetCoinsAhead = 16;

// Snaps the runner to its lane, upright, and puts it `back` units before the next trigger.
void putRunnerBack(float back) {
    Playermuving* p = Playermuving::player.get();
    if (!p) return;
    p->startTask(p->backtotruposison());
    const vec3 at = p->transform().position();
    p->transform().setPosition(vec3(0, at.y, Makesupway::checkshowx - back));
}
} // namespace

void Makesupway::moveAllBack() {
    for (auto& o : allemty)
        if (o) o->transform().translate(vec3(0, 0, muving));
}

void Makesupway::Deletecoin() { startTask(Delaydestroi()); }

host::Task Makesupway::Delaydestroi() {
    for (auto& o : hidecoin)
        if (o) o->setActive(false);
    co_await host::wait::frame();
    for (auto& c : ManagerAllcoin)
        if (c) c->setActive(false);
    for (auto& item : ManagerAllitem)
        if (item && !pickups.giveBack(*item)) host::scene().destroy(*item);
    ManagerAllitem.clear();
}

host::Task Makesupway::MuvingbackAllemtyWendie() {
    Playermuving::isplay = false;
    co_await host::wait::frame();
    moveAllBack();
    Enable();
    // The clean-up is started before any new coin so that it runs first in the frame they are placed.
    Deletecoin();
    randumtheemty();
    if (MapHowToPlay) MapHowToPlay->setActive(false);
    if (GameObject* runner = runnerObject()) startTask(CreateCoinWenDie(runner->transform().position().z + kResetCoinsAhead));
    putRunnerBack(kLostRunBack);
}

host::Task Makesupway::MuvingbackAllemtyWenhaveitemVan(bool checkvan) {
    if (!alowback) co_return;
    alowback = false;
    if (!checkvan) Playermuving::isplay = false;
    co_await host::wait::seconds(0.02);
    moveAllBack();
    co_await host::wait::seconds(0.2);
    Enable();
    Deletecoin();
    randumtheemty();
    Playermuving::isplay = true;
    if (MapHowToPlay) MapHowToPlay->setActive(false);
    if (GameObject* runner = runnerObject()) startTask(CreateCoinWenDie(runner->transform().position().z + kResetCoinsAhead));
    startTask(delay(checkvan));
    putRunnerBack(kResumeBack);
}

host::Task Makesupway::delay(bool /*cv*/) {
    co_await host::wait::seconds(0.2);
    alowback = true;
    Playermuving::isplay = true;
}
