/*
 * Switches objects on and off from trigger and visibility callbacks, telling the other object by
 * its exact name or its tag.
 */
#include "effects/TriggerEffects.h"

#include "platform/Log.h"
#include "platform/physics/Physics.h"

void paintcans::onTriggerEnter(host::Collider& other) {
    if (other.gameObject().name == "pain" && PHUN) PHUN->setActive(true);
}

void paintcans::onTriggerExit(host::Collider& other) {
    if (other.gameObject().name == "pain" && PHUN) PHUN->setActive(false);
}

void HidecoinEffct::onTriggerEnter(host::Collider& other) {
    if (other.gameObject().compareTag("hidecoin")) other.gameObject().setActive(false);
}

void Showhide::onBecameVisible() {
    host::log("lock here");
    // Needs the callback to arrive while the component is disabled.
    setEnabled(true);
}

void Showhide::onBecameInvisible() { setEnabled(false); }
