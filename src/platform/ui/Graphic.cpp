/*
 * Draws panels, labels and images by converting their canvas-unit sizes to pixels and passing them
 * to the DrawList. An image picks its fill method first: a radial fill builds its own fan, while
 * the others go through drawShape, whose radius is already in pixels.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace ui {

void Panel::draw(DrawList& out, const Rect& r, float scale) const {
    out.addRoundedRect(r, cornerRadius * scale, color);
}

void Text::draw(DrawList& out, const Rect& r, float scale) const {
    out.addText(text, r, fontSize * scale, color, alignment);
}

namespace {
void drawShape(DrawList& out, const Rect& r, ImageShape shape, float radius, const vec4& color) {
    switch (shape) {
    case ImageShape::Rectangle: out.addRect(r, color); break;
    case ImageShape::Rounded: out.addRoundedRect(r, radius, color); break;
    case ImageShape::Ellipse: out.addEllipse(r, color); break;
    }
}
} // namespace

void Image::setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

void Image::draw(DrawList& out, const Rect& r, float scale) const {
    switch (fillMethod) {
    case FillMethod::Radial360:
        // Only Ellipse changes the outline here; Rounded is filled with straight sides like
        // Rectangle.
        out.addFan(radialFillFan(r, fillAmount_, fillClockwise, shape == ImageShape::Ellipse), color);
        return;
    case FillMethod::Horizontal: {
        Rect part = r;
        part.size.x = r.size.x * fillAmount_;
        // Keeps the right edge fixed: a 200-pixel bar at 0.25 shows the 50 pixels starting at 150.
        if (fillFromRight) part.min.x = r.max().x - part.size.x;
        const Rect keep = out.clip;
        // Clipping keeps the shape's rounded ends while the bar grows.
        out.clipTo(part);
        drawShape(out, r, shape, cornerRadius * scale, color);
        // clipTo only narrows, so without this the elements drawn next would be cut to this bar
        // too.
        out.clip = keep;
        return;
    }
    case FillMethod::None: break;
    }
    drawShape(out, r, shape, cornerRadius * scale, color);
}

} // namespace ui
