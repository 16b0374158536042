/*
 * Turns a pickup's visible part a little each frame, whatever the frame rate, and hands the whole
 * pickup to `removePickup` once no run is on.
 */
#include "track/Intheitem.h"

#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

namespace {
constexpr float kSpin = 50;  // degrees per second about the pickup's z axis
}

void Intheitem::start() { con = gameObject().findChild("conitem"); }

void Intheitem::update() {
    if (con) con->transform().rotate(host::vec3(0, 0, kSpin * host::time().deltaTime()));
    if (!Playermuving::isplay) Makesupway::removePickup(gameObject());
}
