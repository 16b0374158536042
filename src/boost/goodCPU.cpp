/*
 * Two trigger windows drive what is live around the runner: objects are told apart by tag as they
 * enter and leave, and switched on, hidden or handed to Makesupway::removePickup. The first window
 * also shows a lane effect at each entering coin whose x picks one. GetStartrotay turns that
 * window's box on or off, so it decides when those callbacks can come. The second window handles
 * pickups and double coins by showing their children.
 */
#include "boost/goodCPU.h"

#include <string>

#include "boost/TagGroups.h"
#include "cameras/Camerafolow.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "track/Chekdestroi.h"
#include "track/Intheitem.h"
#include "track/Makesupway.h"

namespace {

host::GameObject* firstChild(host::GameObject& o) {
    return o.transform().childCount() > 0 ? &o.transform().child(0).gameObject() : nullptr;
}

void showFirstChild(host::GameObject& o, bool on) {
    if (host::GameObject* c = firstChild(o)) c->setActive(on);
}

void enableCoin(host::GameObject& o, bool on) {
    if (auto* c = o.getComponent<Chekdestroi>()) c->setEnabled(on);
}

} // namespace

void goodCPU::GetStartrotay(bool value) {
    if (auto* box = gameObject().getComponent<host::BoxCollider>()) box->setEnabled(value);
    // Switching off stops here, so the cameras keep the far plane they had.
    if (!value) return;
    // The camera body's view: the camera sits under it.
    if (Camerafolow* rig = Camerafolow::camfolowplayer.get())
        for (host::Camera* cam : rig->gameObject().getComponentsInChildren<host::Camera>(true)) cam->farClipPlane = kFarClip;
}

host::GameObject* goodCPU::laneEffect(float x) const {
    if (x < -0.1f) return bumleft.get();
    if (x > 0.1f) return bumright.get();
    // The comparisons are strict: x = 0 gives bum, while x = 0.1f fails all three tests and gives
    // null.
    if (x > -0.1f && x < 0.1f) return bum.get();
    return nullptr;
}

void goodCPU::onTriggerEnter(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    const std::string& tag = o.tag;
    // Exit has no branch for this tag, so the child stays shown once the window has passed.
    if (tag == tags::hidecoin) {
        showFirstChild(o, true);
    } else if (tag == tags::coin) {
        enableCoin(o, true);
        showFirstChild(o, true);
        const host::vec3 at = o.transform().position();
        // The effect is moved, not cloned, so a second coin in the same lane takes it from the
        // first.
        if (host::GameObject* effect = laneEffect(at.x)) {
            effect->transform().setPosition(at);
            effect->setActive(true);
        }
    } else if (boosttags::isPickup(tag)) {
        if (auto* item = o.getComponent<Intheitem>()) item->setEnabled(true);
    }
}

void goodCPU::onTriggerExit(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    const std::string& tag = o.tag;
    if (tag == tags::coin) {
        // Entry switches on the component and the child but not the coin object itself, so a coin
        // put to use again must be made active elsewhere first.
        o.setActive(false);
        enableCoin(o, false);
        showFirstChild(o, false);
    } else if (boosttags::isPickup(tag)) {
        Makesupway::removePickup(o);
    } else if (boosttags::isObstacle(tag)) {
        Playermuving* runner = Playermuving::player.get();
        // Switching off the root takes everything beneath it, hence the three exempt names. With
        // no runner, or one at z = 30 or less, the obstacle stays.
        host::GameObject& root = o.transform().root().gameObject();
        if (runner && runner->position().z > kSafeStartZ && root.name != names::map4 && root.name != names::mainmap &&
            root.name != names::maphd)
            root.setActive(false);
    }
}

void GoddCPUshow::onTriggerEnter(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    if (!boosttags::isPickup(o.tag) && o.tag != tags::x2coin) return;
    // All direct children are shown here, where the first window touches only the first.
    for (host::Transform* c : o.transform().children()) c->gameObject().setActive(true);
}

void GoddCPUshow::onTriggerExit(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    if (boosttags::isPickup(o.tag)) Makesupway::removePickup(o);
}
