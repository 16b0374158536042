#pragma once
// Where an element's own frame lies on the screen. UI elements are laid out
// as upright rectangles; one turned about its z axis turns that frame (and
// every child in it) about its pivot.
#include <algorithm>
#include <cmath>

#include "platform/ui/Rect.h"

namespace ui {

/// p -> linear * p + offset, screen pixels.
struct Affine {
    glm::mat2 linear{1};
    vec2 offset{0};

    /// A turn of `radians` (counter-clockwise, y up) about `pivot`.
    static Affine turnAbout(vec2 pivot, float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        Affine a;
        a.linear = glm::mat2(c, s, -s, c);  // columns: where x and y go
        a.offset = pivot - a.linear * pivot;
        return a;
    }

    bool isIdentity() const { return linear == glm::mat2(1) && offset == vec2(0); }
    vec2 apply(vec2 p) const { return linear * p + offset; }
    /// The point that `apply` takes to `p`; a frame squashed flat has none and
    /// gives a point far away, which no rectangle contains.
    vec2 unapply(vec2 p) const {
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f) return vec2(1e30f);
        return glm::inverse(linear) * (p - offset);
    }
    /// This frame's placement of something placed by `inner` in it.
    Affine then(const Affine& inner) const { return {linear * inner.linear, linear * inner.offset + offset}; }

    /// The upright box around `r` once placed.
    Rect bounds(const Rect& r) const {
        if (isIdentity()) return r;
        const vec2 c[4] = {apply(r.min), apply(r.max()), apply({r.min.x, r.max().y}), apply({r.max().x, r.min.y})};
        vec2 lo = c[0], hi = c[0];
        for (const vec2& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
        return {lo, hi - lo};
    }
    /// Whether screen point `p` lies on `r` as placed.
    bool contains(const Rect& r, vec2 p) const { return r.contains(isIdentity() ? p : unapply(p)); }
};

} // namespace ui
