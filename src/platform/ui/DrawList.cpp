/*
 * Breaks shapes into coloured triangles and records text, building a back-to-front command list
 * for the backend. Shapes end in addTriangle, which applies the current transform at once and
 * appends to the command that triangles() picks; text keeps its transform and clip in its own
 * command. Callers therefore set clip and transform before adding, and restore them afterwards.
 * The fan helpers at the end compute partial fills and their areas without touching a list.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace ui {

void DrawList::clear() {
    vertices.clear();
    commands.clear();
    covered.clear();
    // Spans -1e9 to 1e9 on both axes, so in practice nothing is cut until clipTo narrows it.
    clip = Rect{vec2(-1e9f), vec2(2e9f)};
    transform = {};
}

// Only the last command is considered: joining an earlier one would put the shape behind whatever
// was added in between. The reference holds until the next command is added.
DrawList::Command& DrawList::triangles() {
    // Consecutive shapes with the same clip share one command.
    if (commands.empty() || commands.back().kind != Command::Kind::Triangles || !(commands.back().clip == clip)) {
        Command c;
        c.clip = clip;
        c.first = vertices.size();
        commands.push_back(c);
    }
    return commands.back();
}

void DrawList::addTriangle(vec2 a, vec2 b, vec2 c, const vec4& color) {
    if (color.w <= 0) return;
    // Must come before the vertices are pushed, since a new command takes the current vertex count
    // as its start.
    Command& cmd = triangles();
    if (!transform.isIdentity()) a = transform.apply(a), b = transform.apply(b), c = transform.apply(c);
    vertices.push_back({a, color});
    vertices.push_back({b, color});
    vertices.push_back({c, color});
    cmd.count += 3;
}

void DrawList::addRect(const Rect& r, const vec4& color) {
    if (r.size.x <= 0 || r.size.y <= 0) return;
    const vec2 a = r.min, c = r.max(), b{c.x, a.y}, d{a.x, c.y};
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
    // Blended over anything, full alpha leaves only the rectangle's colour;
    // rounded shapes come here with the cross inside their corners.
    if (color.w >= 1 && transform.linear == glm::mat2(1)) {
        // A shifted frame still fills an upright rectangle, so only the linear part has to be
        // identity. Intersecting with the clip keeps hidden parts from being reported as covered.
        const Rect on = Rect{r.min + transform.offset, r.size}.intersect(clip);
        if (on.size.x > 0 && on.size.y > 0) covered.push_back(on);
    }
}

void DrawList::addFan(const std::vector<vec2>& p, const vec4& color) {
    // Writing i + 1 < size rather than i < size - 1 avoids unsigned wrap-around on an empty fan;
    // fewer than three points draw nothing.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) addTriangle(p[0], p[i], p[i + 1], color);
}

void DrawList::addRoundedRect(const Rect& r, float radius, const vec4& color) {
    // Capped at half the shorter side so opposite corners cannot overlap. At the cap some strips
    // of the cross have zero size, and addRect drops them.
    radius = std::min({radius, r.size.x * 0.5f, r.size.y * 0.5f});
    if (radius < 0.5f) { addRect(r, color); return; }
    // Centre cross plus a quarter disc in each corner.
    addRect({{r.min.x + radius, r.min.y}, {r.size.x - 2 * radius, r.size.y}}, color);
    addRect({{r.min.x, r.min.y + radius}, {radius, r.size.y - 2 * radius}}, color);
    addRect({{r.max().x - radius, r.min.y + radius}, {radius, r.size.y - 2 * radius}}, color);
    // Segments per corner grow with the radius: 10 pixels give 5, under 8 stays at 3, and 24 or
    // more stops at 12.
    const int steps = std::clamp(static_cast<int>(radius / 2), 3, 12);
    // Counter-clockwise from the upper right, matching the quadrant that q selects in the angle
    // below: q = 1 sweeps 90 to 180 degrees, the upper left.
    const vec2 centres[4] = {{r.max().x - radius, r.max().y - radius}, {r.min.x + radius, r.max().y - radius},
                             {r.min.x + radius, r.min.y + radius}, {r.max().x - radius, r.min.y + radius}};
    for (int q = 0; q < 4; ++q) {
        std::vector<vec2> fan{centres[q]};
        for (int i = 0; i <= steps; ++i) {
            const float a = (static_cast<float>(q) + static_cast<float>(i) / static_cast<float>(steps)) * glm::half_pi<float>();
            fan.push_back(centres[q] + radius * vec2(std::cos(a), std::sin(a)));
        }
        addFan(fan, color);
    }
}

void DrawList::addEllipse(const Rect& r, const vec4& color) { addFan(radialFillFan(r, 1, true, true), color); }

void DrawList::addText(const std::string& text, const Rect& r, float pixelSize, const vec4& color, Alignment a) {
    if (text.empty() || color.w <= 0 || pixelSize <= 0) return;
    Command c;
    c.kind = Command::Kind::Text;
    c.clip = clip;
    c.text = text;
    c.pixelSize = pixelSize;
    c.color = color;
    c.rect = r;
    c.alignment = a;
    c.transform = transform;
    commands.push_back(std::move(c));
}

namespace {

// Where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the shape.
vec2 edgePoint(const Rect& r, float angle, bool ellipse) {
    const vec2 c = r.center(), h = r.size * 0.5f;
    const vec2 dir{std::sin(angle), std::cos(angle)};
    // Scaling the unit direction by the half sizes lands on the inscribed ellipse. Equal angle
    // steps then cut equal areas even when the box is not square.
    if (ellipse) return c + h * dir;
    // Distances along the ray to the vertical and horizontal sides; the nearer one is the exit.
    // With half sizes 4 by 2 at 45 degrees they are about 5.7 and 2.8, so the ray leaves through
    // the top at (2, 2) from the centre. A nearly parallel side counts as out of reach.
    const float tx = std::abs(dir.x) > 1e-6f ? h.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? h.y / std::abs(dir.y) : 1e30f;
    return c + dir * std::min(tx, ty);
}

} // namespace

std::vector<vec2> radialFillFan(const Rect& r, float amount, bool clockwise, bool ellipse) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<vec2> fan{r.center()};
    if (amount <= 0 || r.size.x <= 0 || r.size.y <= 0) return fan;
    const float sweep = amount * glm::two_pi<float>();
    const float sign = clockwise ? 1.0f : -1.0f;
    if (ellipse) {
        // 48 segments make a full turn, so a quarter takes 12; tiny fills still get 3.
        const int steps = std::max(3, static_cast<int>(std::ceil(amount * 48)));
        for (int i = 0; i <= steps; ++i)
            fan.push_back(edgePoint(r, sign * sweep * static_cast<float>(i) / static_cast<float>(steps), true));
        return fan;
    }
    // Rectangle: the start, every corner the sweep passes, and the end.
    const vec2 h = r.size * 0.5f;
    const float cornerAngle = std::atan2(h.x, h.y);  // from up to the upper-right corner
    // These angles are symmetric about the vertical, so negating them gives the corners in passing
    // order for a counter-clockwise sweep too. For a square at amount 0.5 the sweep is 180 degrees
    // and passes the corners at 45 and 135.
    const float corners[4] = {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle,
                              glm::two_pi<float>() - cornerAngle};
    fan.push_back(edgePoint(r, 0, false));
    for (float c : corners)
        if (c < sweep) fan.push_back(edgePoint(r, sign * c, false));
    fan.push_back(edgePoint(r, sign * sweep, false));
    return fan;
}

float fanArea(const std::vector<vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        // The absolute value makes the result independent of the winding, so both fill directions
        // measure alike.
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

} // namespace ui
