#pragma once
#include "platform/Component.h"
#include "platform/ui/DrawList.h"

namespace ui {

/// Something a UI element shows in its RectTransform's rectangle.
class Graphic : public host::Component {
public:
    vec4 color{1};              ///< RGBA; alpha 0 draws nothing but still takes the pointer
    bool raycastTarget = true;  ///< takes the pointer where it lies on top

    /// Adds this element's shapes; `r` is its rectangle in screen pixels and
    /// `scale` the canvas's pixels per unit.
    virtual void draw(DrawList& out, const Rect& r, float scale) const = 0;
    /// Drawn while its object is active even when the component is disabled.
    virtual bool drawnWhenDisabled() const { return false; }
};

/// A flat, optionally rounded, background.
class Panel : public Graphic {
public:
    Panel() = default;
    explicit Panel(const vec4& c, float radius = 0) : cornerRadius(radius) { color = c; }
    float cornerRadius = 0;  ///< canvas units
    void draw(DrawList& out, const Rect& r, float scale) const override;
};

/// A text label.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    Text(std::string t, float size, const vec4& c = vec4(1), Alignment a = Alignment::MiddleCenter)
        : text(std::move(t)), fontSize(size), alignment(a) {
        color = c;
        raycastTarget = false;
    }
    std::string text;         ///< UTF-8; '\n' starts a new line
    float fontSize = 24;      ///< line height, canvas units
    Alignment alignment = Alignment::MiddleCenter;
    void draw(DrawList& out, const Rect& r, float scale) const override;
};

enum class FillMethod { None, Horizontal, Radial360 };
enum class ImageShape { Rectangle, Rounded, Ellipse };

/// A flat shape that can be partly filled: a bar (horizontal) or a ring
/// segment (radial, starting straight up).
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(const vec4& c, ImageShape s = ImageShape::Rectangle) : shape(s) { color = c; }
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 8;     ///< canvas units, for Rounded
    FillMethod fillMethod = FillMethod::None;
    bool fillFromRight = false; ///< Horizontal: grow from the right edge
    bool fillClockwise = true;  ///< Radial360
    /// 0..1, clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);
    void draw(DrawList& out, const Rect& r, float scale) const override;

private:
    float fillAmount_ = 1;
};

} // namespace ui
