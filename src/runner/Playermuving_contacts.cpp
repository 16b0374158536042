// What the runner does when it touches something, told apart by tag.
#include "boost/Slideraxspeed.h"
#include "runner/Playermuving.h"
#include "runstate/Tags.h"

void Playermuving::onCollisionEnter(const host::Collision& c) {
    const std::string& tag = c.gameObject.tag;
    if (tag == tags::speeditem) host::scene().destroy(c.gameObject);
    // Any solid contact is a landing.
    alowjupm = true;
    if (!isplay && !Slideraxspeed::IntheuseingItem) return;
    if (position().y < 5) delayleftright = false;
    setFlag("down", true);
    if (tag == tags::wall) runamin();
}

void Playermuving::onCollisionStay(const host::Collision& c) {
    const std::string& tag = c.gameObject.tag;
    if (tag == tags::wall || tag == tags::headship) {
        alowjupm = true;
        runamin();
    }
}
