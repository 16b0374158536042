/*
 * While a run is on, each frame pads the score and coin labels in place.
 */
#include "flow/autoscale.h"

#include "runner/Playermuving.h"

// The prefix depends on the label's current length, so "1234" gets "00" and becomes "001234",
// while six characters or more stay as they are.
std::string autoscale::scorePrefix(std::size_t n) {
    if (n <= 2) return "0000";
    if (n == 3) return "000";
    if (n == 4) return "00";
    if (n == 5) return "0";
    return "";
}

std::string autoscale::coinPrefix(std::size_t n) {
    if (n <= 1) return "000";
    if (n == 2) return "00";
    if (n <= 4) return "0";
    return "";
}

void autoscale::update() {
    if (Playermuving::isplay) toscale();
}

void autoscale::toscale() {
    if (distance) distance->text = scorePrefix(distance->text.size()) + distance->text;
    if (valuecointxt) valuecointxt->text = coinPrefix(valuecointxt->text.size()) + valuecointxt->text;
}
