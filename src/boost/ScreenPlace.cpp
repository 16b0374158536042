/*
 * Reads and sets positions in screen pixels, falling back to the plain transform when an object
 * has no RectTransform.
 */
#include "boost/ScreenPlace.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace boostui {

ui::vec2 screenCentre(host::GameObject& o) {
    if (auto* r = o.getComponent<ui::RectTransform>()) return r->screenRect().center();
    const host::vec3 p = o.transform().position();
    return {p.x, p.y};
}

void setScreenCentre(host::GameObject& o, ui::vec2 px) {
    auto* r = o.getComponent<ui::RectTransform>();
    if (!r) {
        const host::vec3 p = o.transform().position();
        // The object's depth is kept; only x and y are screen coordinates.
        o.transform().setPosition(host::vec3(px.x, px.y, p.z));
        return;
    }
    const ui::Canvas* canvas = r->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // The pixel gap is divided by the canvas scale because anchoredPosition is in canvas units: at
    // scale 2, 10 pixels become 5 units.
    r->anchoredPosition += (px - r->screenRect().center()) / scale;
}

void centreOnParent(host::GameObject& o) {
    auto* r = o.getComponent<ui::RectTransform>();
    if (!r) return;
    const ui::vec2 size = r->size();
    r->place(ui::vec2(0.5f), size, ui::vec2(0), ui::vec2(0.5f));
}

void reparentKeepingScreenPlace(host::GameObject& o, host::GameObject& parent) {
    // Must be read first, since the next two calls both can move the element.
    const ui::vec2 at = screenCentre(o);
    o.transform().setParent(&parent.transform());
    centreOnParent(o);
    setScreenCentre(o, at);
}

} // namespace boostui
