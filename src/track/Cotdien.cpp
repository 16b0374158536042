/*
 * Counts time and flips a child's visibility each half second; time past the interval is dropped,
 * not carried over.
 */
#include "track/Cotdien.h"

#include "platform/GameObject.h"

namespace {
constexpr float kBlink = 0.5f;  // seconds between two toggles
} // namespace

void Cotdien::start() { Child = gameObject().findChild("cd"); }

void Cotdien::update() {
    time += host::time().deltaTime();
    if (time < kBlink) return;
    time = 0;
    if (Child) Child->setActive(onoff);
    onoff = !onoff;
}
