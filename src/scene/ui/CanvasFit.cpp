/*
 * Compares the screen's aspect ratio with the design's and makes the canvas follow height or width
 * entirely.
 */
#include "scene/ui/CanvasFit.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace scene {

void CanvasFit::fit() {
    ui::Canvas* c = gameObject().getComponent<ui::Canvas>();
    // A zero reference height would break the division below.
    if (!c || c->referenceResolution.x <= 0 || c->referenceResolution.y <= 0) return;
    const ui::vec2 screen = ui::Canvas::screenSize();
    const float design = c->referenceResolution.x / c->referenceResolution.y;
    c->match = screen.x / screen.y >= design ? 1.0f : 0.0f;
}

} // namespace scene
