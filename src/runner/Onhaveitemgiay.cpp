/*
 * A trigger contact during a run replaces the runner's whole velocity with a straight upward one
 * and sets the weaker sneakers gravity, stretching the bounce.
 */
#include "runner/Onhaveitemgiay.h"

#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "runstate/Tags.h"

void Onhaveitemgiay::onTriggerEnter(host::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::coin || tag == gameObject().tag || tag == tags::Player || !Playermuving::isplay) return;
    Playermuving* p = Playermuving::player.get();
    if (!p) return;
    p->setVelocity(host::vec3(0, bounceVy, 0));
    host::setGravity(Playermuving::sneakersGravity);
}
