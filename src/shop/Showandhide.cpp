/*
 * Swaps the scene between menu and shop by toggling objects, the camera's projection and an
 * animator, and keeps character previews in step with the profile. backcameratobehigh() stores the
 * camera object in cam, and gotothemain() relies on it to restore the perspective view.
 */
#include "shop/Showandhide.h"

#include "boost/goodCPU.h"
#include "flow/UImanager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "runstate/managerdata.h"

namespace {

void setActive(const Showandhide::Object& o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

void Showandhide::backcameratobehigh() {
    setActive(MEnubuy, true);
    setActive(thismenu, false);
    if (Playermuving* r = Playermuving::player.get()) r->OpenMenu3D();
    setActive(map, false);
    // Index 2 exists only with three or more children; with fewer, cam keeps its earlier value.
    if (transform().childCount() >= 3) cam = &transform().child(2).gameObject();
    if (auto* a = gameObject().getComponent<host::Animator>()) a->setEnabled(false);
    if (host::Camera* c = cam ? cam->getComponent<host::Camera>() : nullptr) {
        c->orthographic = true;
        c->farClipPlane = 1.81f;
    }
}

void Showandhide::gotothemain() {
    setActive(thismenu, true);
    if (Playermuving* r = Playermuving::player.get()) r->loadinganimation();
    setActive(MEnubuy, false);
    setActive(map, true);
    // Taken when the shop opened; without it there is no view to give back.
    if (host::Camera* c = cam ? cam->getComponent<host::Camera>() : nullptr) {
        c->orthographic = false;
        c->farClipPlane = goodCPU::kFarClip;
    }
    // Climbs to the outermost ancestor, which is this object itself when it has no parent.
    host::Transform* top = &transform();
    while (top->parent()) top = top->parent();
    if (auto* a = top->gameObject().getComponent<host::Animator>()) a->setEnabled(true);
}

void ShowCharacterinmenulost::start() {
    Allplayer.clear();
    if (allplayer)
        for (host::Transform* t : allplayer->transform().children()) Allplayer.emplace_back(&t->gameObject());
    // Repeated now that the list is filled: an onEnable() that ran earlier had no models to
    // switch.
    showSelected();
}

void ShowCharacterinmenulost::onEnable() { showSelected(); }

void ShowCharacterinmenulost::showSelected() {
    managerdata* p = managerdata::manager.get();
    if (!p) return;
    const std::string now = p->Getnowcharacter();
    // Each model is switched on or off by exact name, so a stored name without a model hides them
    // all.
    for (const auto& o : Allplayer)
        if (o) o->setActive(o->name == now);
}

void ShowCcterlost::onEnable() {
    if (UImanager* f = UImanager::uimanager.get()) f->ShowCharacterLost(1);
}

void ShowCcterlost::onDisable() {
    if (UImanager* f = UImanager::uimanager.get()) f->ShowCharacterLost(0);
}
