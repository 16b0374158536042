/*
 * Draws the interface's icons, each as a stack of flat shapes laid down in code. The public entry
 * fits a square into the rectangle it is given, bundles it with the draw list and the icon's
 * colour in a Pen, and hands that to one drawing function chosen by kind. Those functions give
 * positions and sizes as fractions of the square, so an icon keeps its proportions at any size.
 * Nothing is kept between calls. Within a function the order of calls matters, because later
 * shapes cover earlier ones.
 */
#include "scene/ui/Icons.h"

#include <cmath>
#include <numbers>

namespace scene {

namespace {

using ui::DrawList;
using ui::Rect;
using ui::vec2;
using ui::vec4;

const vec4 kGold{1.0f, 0.72f, 0.08f, 1}, kGoldDark{0.72f, 0.42f, 0.02f, 1}, kGoldLight{1, 0.9f, 0.45f, 1};
// White multiplied by the tint is the tint itself, so glyphs drawn in kWhite come out in exactly
// the icon's colour.
const vec4 kWhite{1, 1, 1, 1}, kInk{0.05f, 0.06f, 0.1f, 1};

// Shapes in a unit square (0..1 both ways, y up) mapped onto the icon's square.
struct Pen {
    DrawList& out;
    vec2 origin;
    // Side of the square. Corner radii and stroke widths are fractions of it too, not pixels.
    float size;
    vec4 tint;  // multiplies every colour: a dimmed icon stays an icon

    // With origin (100, 40) and size 50, the middle (0.5, 0.5) lands on (125, 65).
    vec2 at(float x, float y) const { return origin + vec2(x, y) * size; }
    // Multiplies alpha as well, so a half-transparent tint fades every shape of the icon.
    vec4 c(const vec4& col) const { return col * tint; }
    void rect(float x, float y, float w, float h, const vec4& col) const { out.addRect({at(x, y), vec2(w, h) * size}, c(col)); }
    void round(float x, float y, float w, float h, float r, const vec4& col) const {
        out.addRoundedRect({at(x, y), vec2(w, h) * size}, r * size, c(col));
    }
    // Takes a centre and half-axes and passes on the bounding box: centre 0.3 with radius 0.24
    // spans 0.06 to 0.54.
    void ellipse(float cx, float cy, float rx, float ry, const vec4& col) const {
        out.addEllipse({at(cx - rx, cy - ry), vec2(2 * rx, 2 * ry) * size}, c(col));
    }
    // Corners arrive in both windings, as with the rocket's mirrored fins, so the icons rely on
    // triangles showing either way round.
    void tri(vec2 a, vec2 b, vec2 d, const vec4& col) const { out.addTriangle(at(a.x, a.y), at(b.x, b.y), at(d.x, d.y), c(col)); }
    // A bar from a to b, `w` wide.
    void stroke(vec2 a, vec2 b, float w, const vec4& col) const {
        const vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A bar without length has no direction, and the division below would be by zero.
        if (len <= 0) return;
        // Half the width, at right angles to the bar: from (0.2, 0.5) to (0.8, 0.5) with w 0.1, n
        // is (0, 0.05).
        const vec2 n = vec2(-d.y, d.x) / len * (w / 2);
        // Two triangles sharing the diagonal from a + n to b - n. The ends are cut square at a and
        // b, with no caps.
        tri(a + n, b + n, b - n, col);
        tri(a + n, b - n, a - n, col);
    }
};

void coin(const Pen& p) {
    p.ellipse(0.5f, 0.5f, 0.46f, 0.46f, kGoldDark);
    // The lighter discs sit 0.02 higher than the dark one, so the rim is 0.08 thick at the bottom
    // but 0.04 at the top, like a shaded edge.
    p.ellipse(0.5f, 0.52f, 0.4f, 0.4f, kGold);
    p.ellipse(0.5f, 0.52f, 0.27f, 0.27f, kGoldLight);
    p.rect(0.44f, 0.32f, 0.12f, 0.4f, kGold);
}

void key(const Pen& p) {
    const vec4 blue{0.35f, 0.75f, 1, 1}, deep{0.1f, 0.35f, 0.75f, 1};
    p.ellipse(0.3f, 0.62f, 0.24f, 0.24f, blue);
    p.ellipse(0.3f, 0.62f, 0.1f, 0.1f, deep);
    p.stroke({0.42f, 0.5f}, {0.9f, 0.1f}, 0.13f, blue);
    // The teeth start on the shaft's centre line, which passes about y 0.23 at x 0.74 and y 0.33
    // at x 0.62. Moving the shaft means moving them too.
    p.stroke({0.74f, 0.24f}, {0.84f, 0.34f}, 0.1f, blue);
    p.stroke({0.62f, 0.33f}, {0.72f, 0.43f}, 0.1f, blue);
}

void board(const Pen& p) {
    const vec4 deck{0.95f, 0.25f, 0.6f, 1}, stripe{1, 0.85f, 0.2f, 1};
    // The radius is half the height of 0.26, which makes both ends full half circles.
    p.round(0.04f, 0.4f, 0.92f, 0.26f, 0.13f, deck);
    p.rect(0.3f, 0.49f, 0.4f, 0.08f, stripe);
    p.ellipse(0.25f, 0.3f, 0.09f, 0.09f, kInk);
    p.ellipse(0.75f, 0.3f, 0.09f, 0.09f, kInk);
}

void magnet(const Pen& p) {
    const vec4 red{0.95f, 0.2f, 0.2f, 1}, tip{0.85f, 0.88f, 0.92f, 1};
    p.rect(0.14f, 0.35f, 0.22f, 0.55f, red);
    p.rect(0.64f, 0.35f, 0.22f, 0.55f, red);
    p.round(0.14f, 0.1f, 0.72f, 0.38f, 0.18f, red);
    // The notch is painted over the red base, not cut out, so it must come after it and does not
    // show the background.
    p.round(0.36f, 0.3f, 0.28f, 0.2f, 0.08f, vec4(0.1f, 0.1f, 0.14f, 1));
    p.rect(0.14f, 0.76f, 0.22f, 0.14f, tip);
    p.rect(0.64f, 0.76f, 0.22f, 0.14f, tip);
}

// Text does not go through the Pen's shape helpers, so this icon also needs the square and its
// side in canvas units, and tints its text itself.
void doubled(const Pen& p, const Rect& r, float pixels) {
    p.round(0.04f, 0.14f, 0.92f, 0.72f, 0.18f, vec4(0.2f, 0.8f, 0.35f, 1));
    p.out.addText("x2", r, pixels * 0.62f, p.c(kWhite), ui::Alignment::MiddleCenter);
}

void sneaker(const Pen& p) {
    const vec4 shoe{0.3f, 0.9f, 0.4f, 1}, sole{0.95f, 0.95f, 0.95f, 1};
    p.round(0.06f, 0.16f, 0.88f, 0.14f, 0.06f, sole);
    // Starts at 0.28, just under the sole's top at 0.30, so no gap opens between them.
    p.round(0.06f, 0.28f, 0.86f, 0.22f, 0.1f, shoe);
    p.round(0.1f, 0.28f, 0.36f, 0.52f, 0.12f, shoe);
    p.stroke({0.46f, 0.48f}, {0.6f, 0.56f}, 0.05f, sole);
    p.stroke({0.56f, 0.44f}, {0.7f, 0.52f}, 0.05f, sole);
}

void rocket(const Pen& p) {
    const vec4 body{0.85f, 0.88f, 0.95f, 1}, fin{0.95f, 0.3f, 0.25f, 1}, flame{1, 0.6f, 0.1f, 1};
    p.tri({0.38f, 0.08f}, {0.62f, 0.08f}, {0.5f, 0.0f}, flame);
    // Same colour as the triangle before, so the two merge into one flame. At y 0.08 this one is
    // only 0.084 wide and the other 0.24, which flares the tail.
    p.tri({0.36f, 0.22f}, {0.64f, 0.22f}, {0.5f, 0.02f}, flame);
    p.round(0.36f, 0.2f, 0.28f, 0.5f, 0.1f, body);
    p.tri({0.36f, 0.68f}, {0.64f, 0.68f}, {0.5f, 0.96f}, body);
    p.tri({0.36f, 0.22f}, {0.36f, 0.45f}, {0.18f, 0.18f}, fin);
    p.tri({0.64f, 0.22f}, {0.64f, 0.45f}, {0.82f, 0.18f}, fin);
    p.ellipse(0.5f, 0.56f, 0.07f, 0.07f, vec4(0.2f, 0.55f, 1, 1));
}

void pauseBars(const Pen& p) {
    p.round(0.22f, 0.16f, 0.2f, 0.68f, 0.06f, kWhite);
    p.round(0.58f, 0.16f, 0.2f, 0.68f, 0.06f, kWhite);
}

void playArrow(const Pen& p) { p.tri({0.26f, 0.12f}, {0.26f, 0.88f}, {0.86f, 0.5f}, kWhite); }

void gear(const Pen& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        const vec2 d(std::cos(a), std::sin(a));
        // Eight teeth, 45 degrees apart. Each starts at radius 0.2, well inside the disc of 0.32
        // drawn next, and sticks out of it by 0.14.
        p.stroke(vec2(0.5f) + d * 0.2f, vec2(0.5f) + d * 0.46f, 0.16f, kWhite);
    }
    p.ellipse(0.5f, 0.5f, 0.32f, 0.32f, kWhite);
    p.ellipse(0.5f, 0.5f, 0.13f, 0.13f, vec4(0.12f, 0.14f, 0.22f, 1));
}

void home(const Pen& p) {
    p.tri({0.06f, 0.52f}, {0.94f, 0.52f}, {0.5f, 0.92f}, kWhite);
    p.rect(0.18f, 0.1f, 0.64f, 0.44f, kWhite);
    p.rect(0.42f, 0.1f, 0.16f, 0.26f, vec4(0.12f, 0.14f, 0.22f, 1));
}

void trophy(const Pen& p) {
    p.ellipse(0.5f, 0.62f, 0.3f, 0.28f, kGold);
    // Squares off the upper half of the ellipse, which has the same width and top, and leaves the
    // round bottom of the cup.
    p.rect(0.2f, 0.62f, 0.6f, 0.28f, kGold);
    p.stroke({0.2f, 0.78f}, {0.06f, 0.62f}, 0.08f, kGold);
    p.stroke({0.8f, 0.78f}, {0.94f, 0.62f}, 0.08f, kGold);
    p.rect(0.44f, 0.2f, 0.12f, 0.2f, kGoldDark);
    p.round(0.26f, 0.06f, 0.48f, 0.16f, 0.04f, kGoldDark);
}

void cart(const Pen& p) {
    p.stroke({0.04f, 0.84f}, {0.2f, 0.84f}, 0.08f, kWhite);
    // This triangle and the next share a diagonal and together form the basket, wider at the top.
    p.tri({0.18f, 0.74f}, {0.94f, 0.74f}, {0.84f, 0.38f}, kWhite);
    p.tri({0.18f, 0.74f}, {0.84f, 0.38f}, {0.3f, 0.38f}, kWhite);
    p.ellipse(0.36f, 0.2f, 0.09f, 0.09f, kWhite);
    p.ellipse(0.78f, 0.2f, 0.09f, 0.09f, kWhite);
}

void video(const Pen& p) {
    p.round(0.04f, 0.22f, 0.62f, 0.56f, 0.1f, kWhite);
    p.tri({0.66f, 0.5f}, {0.96f, 0.78f}, {0.96f, 0.22f}, kWhite);
}

void star(const Pen& p) {
    vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        // Even points are the tips and odd ones the notches, 36 degrees apart, beginning with a
        // tip straight up.
        const float rad = i % 2 == 0 ? 0.48f : 0.2f;
        pts[i] = vec2(0.5f) + vec2(std::cos(a), std::sin(a)) * rad;
    }
    // A fan from the centre fills the star although its outline is concave. The modulo joins point
    // 9 back to point 0.
    for (int i = 0; i < 10; ++i) p.tri(vec2(0.5f), pts[i], pts[(i + 1) % 10], kGold);
}

// A ring open at the top with a bar through the gap: switch off, quit.
void power(const Pen& p) {
    constexpr int kSegments = 20;
    const float pi = std::numbers::pi_v<float>;
    // Leaves 36 degrees free on each side of the top, so the ring covers 288 degrees in 20 strokes
    // of 14.4.
    const float from = pi / 2 + pi / 5, to = pi / 2 + 2 * pi - pi / 5;
    auto point = [&](float a) { return vec2(0.5f) + vec2(std::cos(a), std::sin(a)) * 0.36f; };
    for (int i = 0; i < kSegments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kSegments;
        const float b = from + (to - from) * static_cast<float>(i + 1) / kSegments;
        p.stroke(point(a), point(b), 0.11f, kWhite);
    }
    p.stroke({0.5f, 0.5f}, {0.5f, 0.94f}, 0.11f, kWhite);
}

// A cross: close.
void cross(const Pen& p) {
    p.stroke({0.16f, 0.16f}, {0.84f, 0.84f}, 0.14f, kWhite);
    p.stroke({0.16f, 0.84f}, {0.84f, 0.16f}, 0.14f, kWhite);
}

void speaker(const Pen& p) {
    p.rect(0.1f, 0.36f, 0.18f, 0.28f, kWhite);
    p.tri({0.24f, 0.5f}, {0.52f, 0.84f}, {0.52f, 0.16f}, kWhite);
    // Two sound waves, each a short arc of strokes.
    for (float r : {0.2f, 0.34f}) {
        constexpr int kSteps = 5;
        for (int i = 0; i < kSteps; ++i) {
            // Each wave spans 0.8 radians above and below the horizontal, in five steps of 0.32.
            const float a0 = -0.8f + 1.6f * static_cast<float>(i) / kSteps, a1 = -0.8f + 1.6f * static_cast<float>(i + 1) / kSteps;
            p.stroke({0.5f + r * std::cos(a0), 0.5f + r * std::sin(a0)}, {0.5f + r * std::cos(a1), 0.5f + r * std::sin(a1)}, 0.07f,
                     kWhite);
        }
    }
}

void note(const Pen& p) {
    p.ellipse(0.3f, 0.24f, 0.15f, 0.11f, kWhite);
    p.ellipse(0.72f, 0.34f, 0.15f, 0.11f, kWhite);
    p.rect(0.38f, 0.26f, 0.07f, 0.6f, kWhite);
    p.rect(0.8f, 0.36f, 0.07f, 0.6f, kWhite);
    // The beam runs between the centre lines of the two stems, 0.38 + 0.035 and 0.8 + 0.035, and
    // rises with the right one.
    p.stroke({0.415f, 0.82f}, {0.835f, 0.92f}, 0.12f, kWhite);
}

// A wrapped box with a ribbon and a bow: what is inside is a surprise.
void gift(const Pen& p) {
    const vec4 paper{0.62f, 0.25f, 0.9f, 1}, lid{0.5f, 0.18f, 0.78f, 1};
    p.round(0.12f, 0.06f, 0.76f, 0.5f, 0.05f, paper);
    p.round(0.06f, 0.52f, 0.88f, 0.18f, 0.05f, lid);
    // Drawn after box and lid so that it crosses both, ending level with the lid's top at 0.70.
    p.rect(0.44f, 0.06f, 0.12f, 0.64f, kGold);
    p.tri({0.5f, 0.72f}, {0.22f, 0.94f}, {0.3f, 0.7f}, kGold);
    p.tri({0.5f, 0.72f}, {0.78f, 0.94f}, {0.7f, 0.7f}, kGold);
    p.ellipse(0.5f, 0.73f, 0.07f, 0.06f, kGoldDark);
}

// Head and shoulders.
void person(const Pen& p) {
    p.ellipse(0.5f, 0.72f, 0.18f, 0.19f, kWhite);
    p.round(0.16f, 0.06f, 0.68f, 0.42f, 0.2f, kWhite);
}

} // namespace

void Icon::draw(DrawList& out, const Rect& r, float) const {
    // Square, centred in the rectangle.
    const float side = std::min(r.size.x, r.size.y);
    // In a rectangle of 120 by 80 the side is 80, which leaves 20 free at the left and right.
    const Pen p{out, r.center() - vec2(side / 2), side, color};
    const Rect square{p.origin, vec2(side)};
    // There is no default, so a kind without a case draws nothing. A new white glyph must also be
    // added to the list in Icon::coloured, which counts unlisted kinds as coloured.
    switch (kind) {
    case Kind::Coin: coin(p); break;
    case Kind::Key: key(p); break;
    case Kind::Board: board(p); break;
    case Kind::Magnet: magnet(p); break;
    case Kind::Double: doubled(p, square, side); break;
    case Kind::Sneaker: sneaker(p); break;
    case Kind::Rocket: rocket(p); break;
    case Kind::Pause: pauseBars(p); break;
    case Kind::Play: playArrow(p); break;
    case Kind::Gear: gear(p); break;
    case Kind::Home: home(p); break;
    case Kind::Trophy: trophy(p); break;
    case Kind::Cart: cart(p); break;
    case Kind::Video: video(p); break;
    case Kind::Star: star(p); break;
    case Kind::Power: power(p); break;
    case Kind::Close: cross(p); break;
    case Kind::Speaker: speaker(p); break;
    case Kind::Note: note(p); break;
    case Kind::Gift: gift(p); break;
    case Kind::Person: person(p); break;
    }
}

} // namespace scene
