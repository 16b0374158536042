/*
 * Moves the icon's screen centre a share of the remaining gap each frame, then hands it to the
 * meter, which hides and pools it.
 */
#include "boost/MuvingcointinItemax.h"

#include <algorithm>
#include <cmath>

#include "boost/ScreenPlace.h"
#include "boost/Slideraxspeed.h"
#include "platform/Engine.h"

void MuvingcointinItemax::update() {
    if (!dic) return;
    const ui::vec2 to = boostui::screenCentre(*dic);
    const ui::vec2 from = boostui::screenCentre(gameObject());
    // At 60 frames a second t is 0.25; the cap stops frames longer than 1/15 s from overshooting.
    const float t = std::min(1.0f, host::time().deltaTime() * kRate);
    const ui::vec2 at = from + (to - from) * t;
    boostui::setScreenCentre(gameObject(), at);
    // Whole pixels, halves to even.
    const bool arrived = std::nearbyint(at.x) == std::nearbyint(to.x) && std::nearbyint(at.y) == std::nearbyint(to.y);
    if (!arrived) return;
    if (Slideraxspeed* meter = Slideraxspeed::instance.get()) meter->Muvingojecttotranform(gameObject());
}
