#pragma once
#include "platform/Component.h"
#include "platform/ui/Affine.h"

namespace ui {

class Canvas;

/// Placement of a UI element inside its parent's rectangle, in canvas units.
/// The anchors are fractions of the parent (0..1); their corners are pulled
/// apart by `sizeDelta`; the pivot (a fraction of this rectangle) sits at the
/// anchors' pivot-weighted point plus `anchoredPosition`. The object's local
/// x/y scale then scales the rectangle about the pivot, and a turn of the
/// object about its z axis turns it, and its children with it, about the pivot.
class RectTransform : public host::Component {
public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 sizeDelta{100};
    vec2 anchoredPosition{0};

    /// Anchored at a point of the parent with a fixed size.
    void place(vec2 anchor, vec2 size, vec2 position = vec2(0), vec2 pivotAt = vec2(0.5f));
    /// Stretched over the parent, inset by `inset` canvas units on every side.
    void stretch(float inset = 0);

    /// This rectangle given its parent's, both in screen pixels; `scale` is the
    /// canvas scale factor (pixels per canvas unit).
    Rect layout(const Rect& parent, float scale) const;
    /// This rectangle in screen pixels, walking up to the canvas. It is the
    /// upright layout: where a turn (of this element or a parent) moves it, it
    /// lies in the frame `toScreen()` places.
    Rect screenRect() const;
    /// Where this element's frame, turns included, lies on the screen.
    Affine toScreen() const;
    /// The upright box the element covers on the screen, turned or not.
    Rect screenBounds() const;
    /// Whether screen point `p` lies on the element as it is drawn.
    bool containsScreenPoint(vec2 p) const;
    /// The object's own turn about its z axis, radians, counter-clockwise on
    /// the screen.
    float turn() const;
    /// Where the pivot sits on the screen, in pixels.
    vec2 screenPosition() const;
    /// Moves `anchoredPosition` so that the pivot sits at `p` screen pixels.
    void setScreenPosition(vec2 p);
    /// Size in canvas units (what the layout gives, without the object scale).
    vec2 size() const;
    /// The canvas this element is drawn on, if any.
    Canvas* canvas() const;

private:
    /// screenRect with the canvas's scale already found: every level up to the
    /// canvas shares it.
    Rect rectAtScale(float scale) const;
    /// The same with the frame that places it, turns included.
    void placeAtScale(float scale, Rect& rect, Affine& frame) const;
    Rect placed(Affine& frame) const;
};

} // namespace ui
