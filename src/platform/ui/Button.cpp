/*
 * Turns the state of buttons and sliders into shapes on a DrawList and keeps a slider's value
 * within its bounds. A new value or bound goes through setValue, so clamping, rounding and
 * notifying happen in one place.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace ui {

void Button::draw(DrawList& out, const Rect& r, float scale) const {
    vec4 c = color;
    if (pressed_) c = vec4(host::vec3(c) * pressedShade, c.w);
    if (!interactable) c.w *= 0.5f;
    out.addRoundedRect(r, cornerRadius * scale, c);
}

void Slider::setMinValue(float v) { min_ = v; setValue(value_); }
void Slider::setMaxValue(float v) { max_ = v; setValue(value_); }

void Slider::setValue(float v) {
    // The bounds may be reversed, and std::clamp needs its low end first.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with whole numbers, 2.4 on a slider at 2 notifies
    // nobody. The value is stored before the event runs, so a listener reads the new one.
    if (v == value_) return;
    value_ = v;
    if (onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::draw(DrawList& out, const Rect& r, float scale) const {
    const float radius = cornerRadius * scale;
    out.addRoundedRect(r, radius, color);
    const float inset = std::min(2 * scale, r.size.y * 0.2f);
    const Rect inner{r.min + inset, r.size - 2 * inset};
    const float n = normalizedValue();
    if (n > 0) {
        // The full rounded bar is drawn and cut at the fill width, which keeps its left end's
        // shape. The clip is restored before the handle, which is taller than the bar.
        const Rect keep = out.clip;
        out.clipTo({inner.min, {inner.size.x * n, inner.size.y}});
        out.addRoundedRect(inner, std::max(0.0f, radius - inset), fillColor);
        out.clip = keep;
    }
    if (showHandle) {
        const float w = r.size.y * 1.2f;
        const Rect handle{{inner.min.x + inner.size.x * n - w * 0.5f, r.center().y - w * 0.5f}, {w, w}};
        out.addEllipse(handle, handleColor);
    }
}

} // namespace ui
