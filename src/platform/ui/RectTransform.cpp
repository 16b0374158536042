/*
 * Computes where a UI element lies by walking up its parents to a canvas, or to the whole screen
 * when a parent has no RectTransform, and laying out each level on the way back down. Rectangles
 * stay upright throughout; turns are gathered separately in an Affine, which the bounds and hit
 * tests apply last. The canvas scale is looked up once per query and handed to each level.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

void RectTransform::place(vec2 anchor, vec2 size, vec2 position, vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    pivot = pivotAt;
}

void RectTransform::stretch(float inset) {
    anchorMin = vec2(0);
    anchorMax = vec2(1);
    // sizeDelta adds to the anchored span: with a centred pivot, an inset of 10 in an 800-unit
    // parent leaves 780, 10 short on each side.
    sizeDelta = vec2(-2 * inset);
    anchoredPosition = vec2(0);
}

// On one axis, with a parent from 0 to 800, anchors and pivot at 0.5, sizeDelta 100, position 10
// and scale 2: the size is 200, the pivot point 420 and the minimum 320. A local scale of 0.5 then
// shrinks it to 100 from 370, with the pivot still at 420.
Rect RectTransform::layout(const Rect& parent, float scale) const {
    const vec2 a0 = parent.min + parent.size * anchorMin;
    const vec2 a1 = parent.min + parent.size * anchorMax;
    vec2 size = a1 - a0 + sizeDelta * scale;
    const vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition * scale;
    const host::vec3 s = transform().localScale();
    size *= vec2(s.x, s.y);
    return {pivotPoint - size * pivot, size};
}

Canvas* RectTransform::canvas() const {
    // The search starts at the object itself, so the nearest canvas wins.
    for (host::Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    return rectAtScale(c ? c->scaleFactor() : 1);
}

// Follows the same walk as placeAtScale without the frame; a change to the parent or canvas rules
// belongs in both.
Rect RectTransform::rectAtScale(float scale) const {
    host::GameObject& o = gameObject();
    if (o.getComponent<Canvas>()) return {vec2(0), Canvas::screenSize()};
    host::Transform* p = transform().parent();
    RectTransform* pr = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
    const Rect parent = pr ? pr->rectAtScale(scale) : Rect{vec2(0), Canvas::screenSize()};
    return layout(parent, scale);
}

float RectTransform::turn() const {
    // The direction the object's x axis points to, seen on the screen.
    const host::vec3 x = transform().localRotation() * host::kRight;
    return std::atan2(x.y, x.x);
}

void RectTransform::placeAtScale(float scale, Rect& rect, Affine& frame) const {
    frame = {};
    if (gameObject().getComponent<Canvas>()) {
        rect = {vec2(0), Canvas::screenSize()};
        return;
    }
    host::Transform* p = transform().parent();
    RectTransform* pr = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
    Rect parent{vec2(0), Canvas::screenSize()};
    if (pr) pr->placeAtScale(scale, parent, frame);
    rect = layout(parent, scale);
    // The pivot is given in the parent's upright frame, so this element's turn applies first and
    // the parents' turns after it. Swapping the two would turn it about the wrong point.
    if (const float a = turn(); a != 0) frame = frame.then(Affine::turnAbout(rect.min + rect.size * pivot, a));
}

Rect RectTransform::placed(Affine& frame) const {
    Canvas* c = canvas();
    Rect r;
    placeAtScale(c ? c->scaleFactor() : 1, r, frame);
    return r;
}

Affine RectTransform::toScreen() const {
    Affine frame;
    placed(frame);
    return frame;
}

Rect RectTransform::screenBounds() const {
    Affine frame;
    const Rect r = placed(frame);
    // A 100 by 100 square turned by 45 degrees gives a box about 141 wide.
    return frame.bounds(r);
}

bool RectTransform::containsScreenPoint(vec2 p) const {
    Affine frame;
    const Rect r = placed(frame);
    return frame.contains(r, p);
}

vec2 RectTransform::screenPosition() const {
    const Rect r = screenRect();
    // The element's own turn is about the pivot, so it does not move this point.
    return r.min + r.size * pivot;
}

void RectTransform::setScreenPosition(vec2 p) {
    Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1;
    // Adds the difference in canvas units: 30 pixels at scale 2 adds 15. Local scale plays no
    // part, because layout applies it about the pivot.
    anchoredPosition += (p - screenPosition()) / scale;
}

vec2 RectTransform::size() const {
    Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1;
    const host::vec3 s = transform().localScale();
    const vec2 px = screenRect().size;
    // Takes out the canvas and object scales. An axis scaled to 0 divides by 1 instead, which
    // avoids 0/0.
    return px / (scale * vec2(s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y));
}

} // namespace ui
