// The head-start button on the HUD: a bought long flight, usable in the first
// seconds of a run.
#include <string>

#include "cameras/Perencamera.h"
#include "flow/UImanager.h"
#include "platform/Task.h"
#include "platform/ui/Graphic.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

namespace {

int headStarts() {
    managerdata* p = managerdata::manager.get();
    return p ? p->GetFly() : 0;
}

} // namespace

void UImanager::headStartParts(bool on) {
    if (!btnitemfly) return;
    // Drawn parts only: the labels keep their text, the object stays as it is.
    for (ui::Graphic* g : btnitemfly->getComponentsInChildren<ui::Graphic>(true)) g->setEnabled(on);
}

void UImanager::showitembuyflylong() {
    const int n = headStarts();
    if (n > 0) {
        show(btnitemfly, true);
        if (Playermuving* r = Playermuving::player.get(); r && r->position().z > 10) headStartParts(true);
    } else {
        show(btnitemfly, false);
    }
    if (CountItemFly) CountItemFly->text = std::to_string(n);
}

host::Task UImanager::timerforshowbtnitem() {
    co_await host::wait::seconds(3);
    show(btnitemfly, false);
}

void UImanager::OnOpenFlyAgain() {
    if (headStarts() <= 0 || !panelshowitem) return;
    if (auto* a = panelshowitem->getComponent<host::Animator>()) a->setBool(anim::clic, false);
}

void UImanager::ClicOnFly() {
    // Never a head start that is not owned: the count would go below zero.
    if (!delayforgetitemfly || !Playermuving::isplay || headStarts() <= 0) return;
    Playermuving* runner = Playermuving::player.get();
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->ShowEffcts(true);
    delayforgetitemfly = false;
    startTask(relock(&delayforgetitemfly, 1));
    Manageritem::usingbayitembuy = true;
    if (Makesupway* track = Makesupway::makemap.get(); track && runner)
        track->startTask(track->createcoinforitemflylong(runner->position().z + 40));
    if (panelshowitem)
        if (auto* a = panelshowitem->getComponent<host::Animator>()) a->setBool(anim::clic, true);
    if (managerdata* p = managerdata::manager.get()) p->SaveFly(-1);
    if (runner) runner->startTask(runner->delaydestroiitemlong());
    if (CountItemFly) CountItemFly->text = std::to_string(headStarts());
}
