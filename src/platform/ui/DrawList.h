#pragma once
// What the UI asks the backend to draw, in screen pixels, back to front.
// Shapes arrive as coloured triangles; text as strings that the backend lays
// out with its font. Colours are linear RGBA, like the scene's; the backend
// encodes them for the screen.
#include <string>
#include <vector>

#include "platform/ui/Affine.h"

namespace ui {

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawList {
    struct Vertex {
        vec2 position;
        vec4 color;
    };
    struct Command {
        enum class Kind { Triangles, Text } kind = Kind::Triangles;
        Rect clip;                 ///< screen pixels; nothing outside is drawn
        std::size_t first = 0;     ///< Triangles: range in `vertices`
        std::size_t count = 0;
        std::string text;          ///< Text: UTF-8, lines split at '\n'
        float pixelSize = 0;       ///< Text: line height in pixels
        vec4 color{1};
        Rect rect;                 ///< Text: the box it is aligned in
        Alignment alignment = Alignment::MiddleCenter;
        Affine transform;          ///< Text: places the laid-out glyphs on the screen
    };

    std::vector<Vertex> vertices;
    std::vector<Command> commands;
    /// Screen rectangles, clipped, that an opaque upright rectangle added so
    /// far fills: nothing under them shows, so the scene need not be drawn there.
    std::vector<Rect> covered;
    Rect clip{vec2(-1e9f), vec2(2e9f)};  ///< applied to what is added next
    /// Places what is added next: shapes and text are given in the element's
    /// own upright frame, and this turns them onto the screen.
    Affine transform;

    void clear();
    void addTriangle(vec2 a, vec2 b, vec2 c, const vec4& color);
    void addRect(const Rect& r, const vec4& color);
    /// A rectangle with rounded corners of `radius` pixels.
    void addRoundedRect(const Rect& r, float radius, const vec4& color);
    /// A convex polygon given as a fan: points[0] is the hub.
    void addFan(const std::vector<vec2>& points, const vec4& color);
    void addEllipse(const Rect& r, const vec4& color);
    void addText(const std::string& text, const Rect& r, float pixelSize, const vec4& color, Alignment a);
    /// Narrows the clip to `r`, given like shapes are. Clips stay upright on
    /// the screen, so under a turn this is the box around `r`.
    void clipTo(const Rect& r) { clip = clip.intersect(transform.bounds(r)); }

private:
    Command& triangles();
};

/// The part of `r` that a radial fill of `amount` (0..1) covers, as a fan:
/// the hub is the centre, the sweep starts straight up and turns clockwise (or
/// counter-clockwise). With `ellipse` the edge follows the inscribed ellipse,
/// otherwise the rectangle's sides.
std::vector<vec2> radialFillFan(const Rect& r, float amount, bool clockwise = true, bool ellipse = false);

/// Area of a fan made by radialFillFan (or any convex fan), square pixels.
float fanArea(const std::vector<vec2>& fan);

} // namespace ui
