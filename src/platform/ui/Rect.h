#pragma once
#include "platform/Math.h"

namespace ui {

using host::vec2;
using host::vec4;

/// An axis-aligned rectangle; origin bottom-left, y up.
struct Rect {
    vec2 min{0};
    vec2 size{0};

    vec2 max() const { return min + size; }
    vec2 center() const { return min + size * 0.5f; }
    bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    /// The overlap of two rectangles (zero size when they do not meet).
    Rect intersect(const Rect& o) const {
        const vec2 lo = glm::max(min, o.min), hi = glm::max(lo, glm::min(max(), o.max()));
        return {lo, hi - lo};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace ui
