/*
 * Moves the content sideways under the viewport and holds it between its two ends. range measures
 * the current offset in screen pixels, scrollBy clamps the requested move against it, and
 * moveContentBy stores the result in canvas units. Normalized positioning and coasting both go
 * through scrollBy, so they share its limits and notification.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace ui {

bool ScrollView::range(float& offset, float& span) const {
    RectTransform* c = content_.get();
    RectTransform* self = gameObject().getComponent<RectTransform>();
    if (!c || !self) return false;
    const Rect view = self->screenRect(), r = c->screenRect();
    // Content 1000 wide in a 400 wide view has span 600; with its left edge 150 left of the
    // view's, the normalized position is 0.25.
    span = std::max(0.0f, r.size.x - view.size.x);
    offset = view.min.x - r.min.x;  // how far the content has moved left
    return true;
}

vec2 ScrollView::normalizedPosition() const {
    float offset = 0, span = 0;
    if (!range(offset, span) || span <= 0) return vec2(0);
    return {std::clamp(offset / span, 0.0f, 1.0f), 0};
}

void ScrollView::moveContentBy(float pixels) {
    RectTransform* c = content_.get();
    Canvas* canvas = c ? c->canvas() : nullptr;
    if (!c) return;
    const float scale = canvas ? canvas->scaleFactor() : 1;
    c->anchoredPosition.x += pixels / scale;
}

void ScrollView::scrollBy(float pixels) {
    float offset = 0, span = 0;
    if (!range(offset, span)) return;
    // Content moving right lowers the offset; keep it within [0, span].
    const float target = std::clamp(offset - pixels, 0.0f, span);
    // With offset 150, a request of 200 pixels would reach -50, is clamped to 0, and moves the
    // content by 150.
    const float move = offset - target;
    // Nothing left to move, as at either end, so coasting stops and no listener is called.
    if (std::abs(move) < 1e-4f) {
        velocity_ = 0;
        return;
    }
    moveContentBy(move);
    if (onValueChanged) onValueChanged(normalizedPosition());
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    float offset = 0, span = 0;
    if (!range(offset, span)) return;
    scrollBy(offset - std::clamp(x, 0.0f, 1.0f) * span);
}

void ScrollView::update() {
    if (dragging_ || !inertia || velocity_ == 0) return;
    const float dt = host::time().unscaledDeltaTime();
    scrollBy(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: two half-second frames
    // slow it as much as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1) velocity_ = 0;
}

void ScrollView::draw(DrawList& out, const Rect& r, float) const { out.addRect(r, color); }

} // namespace ui
