#include "scene/ui/SwipeHint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace scene {

namespace {

using ui::DrawList;
using ui::vec2;
using ui::vec4;

const vec4 kGlove{1, 1, 1, 1}, kInk{0.04f, 0.05f, 0.1f, 1}, kArrow{1.0f, 0.62f, 0.03f, 1};
const vec4 kCuff{0.06f, 0.28f, 0.6f, 1}, kCap{0.02f, 0.03f, 0.07f, 0.92f}, kCapEdge{0.62f, 0.68f, 0.8f, 1};
const vec4 kStickBase{0.16f, 0.17f, 0.22f, 1}, kStickTop{0.72f, 0.75f, 0.82f, 1};
constexpr float kLine = 0.028f;  // outline width, in hint sizes

// Shapes in the hint's own axes (its size is 1, +x the move), turned by the
// hint's angle and put on the screen at its centre.
struct Brush {
    DrawList& out;
    vec2 centre;
    float size;
    float cosA, sinA;
    vec4 tint;

    vec2 at(vec2 p) const { return centre + vec2(p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA) * size; }

    // A convex outline as triangles from its first point; no list is made.
    template <std::size_t N> void fill(const std::array<vec2, N>& pts, std::size_t n, const vec4& col) const {
        const vec4 c = col * tint;
        for (std::size_t i = 1; i + 1 < n; ++i) out.addTriangle(at(pts[0]), at(pts[i]), at(pts[i + 1]), c);
    }
    // A bar with round ends from a to b.
    void capsule(vec2 a, vec2 b, float r, const vec4& col) const {
        constexpr int kArc = 8;
        std::array<vec2, 2 * (kArc + 1)> pts{};
        const vec2 d = b - a;
        const float base = std::atan2(d.y, d.x) - std::numbers::pi_v<float> / 2;
        std::size_t n = 0;
        for (int end = 0; end < 2; ++end) {
            const vec2 c = end == 0 ? b : a;
            for (int i = 0; i <= kArc; ++i) {
                const float t = base + std::numbers::pi_v<float> * (end + static_cast<float>(i) / kArc);
                pts[n++] = c + vec2(std::cos(t), std::sin(t)) * r;
            }
        }
        fill(pts, n, col);
    }
    void disc(vec2 c, float r, const vec4& col) const {
        constexpr int kSides = 20;
        std::array<vec2, kSides> pts{};
        for (int i = 0; i < kSides; ++i) {
            const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
            pts[static_cast<std::size_t>(i)] = c + vec2(std::cos(t), std::sin(t)) * r;
        }
        fill(pts, pts.size(), col);
    }
    // A box with round corners, centred on c.
    void box(vec2 c, vec2 half, float r, const vec4& col) const {
        constexpr int kArc = 4;
        std::array<vec2, 4 * (kArc + 1)> pts{};
        r = std::min({r, half.x, half.y});
        const vec2 corners[4] = {{half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
        std::size_t n = 0;
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= kArc; ++i) {
                const float t = std::numbers::pi_v<float> / 2 * (k + static_cast<float>(i) / kArc);
                pts[n++] = c + corners[k] + vec2(std::cos(t), std::sin(t)) * r;
            }
        fill(pts, n, col);
    }
    void triangle(vec2 a, vec2 b, vec2 c, const vec4& col) const { out.addTriangle(at(a), at(b), at(c), col * tint); }
};

// The arrow above the hand, along the move.
void arrow(const Brush& b) {
    const float y = 0.34f;
    b.capsule({-0.40f, y}, {0.16f, y}, 0.035f + kLine, kInk);
    b.triangle({0.13f, y + 0.14f}, {0.44f, y}, {0.13f, y - 0.14f}, kInk);
    b.capsule({-0.40f, y}, {0.16f, y}, 0.035f, kArrow);
    b.triangle({0.16f, y + 0.1f}, {0.38f, y}, {0.16f, y - 0.1f}, kArrow);
}

// A gloved hand, the index finger pointing along the move.
void hand(const Brush& b) {
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? kLine : 0;
        const vec4& glove = pass == 0 ? kInk : kGlove;
        b.box({-0.30f, -0.04f}, vec2(0.05f, 0.15f) + grow, 0.02f + grow, pass == 0 ? kInk : kCuff);
        b.capsule({-0.12f, 0.08f}, {-0.02f, 0.18f}, 0.045f + grow, glove);   // thumb
        b.capsule({0.0f, 0.06f}, {0.30f, 0.06f}, 0.05f + grow, glove);       // index finger
        b.capsule({-0.02f, -0.04f}, {0.10f, -0.04f}, 0.045f + grow, glove);  // curled fingers
        b.capsule({-0.02f, -0.13f}, {0.08f, -0.13f}, 0.045f + grow, glove);
        b.box({-0.11f, -0.04f}, vec2(0.15f, 0.14f) + grow, 0.07f + grow, glove);  // palm
    }
    // The curled fingers' edges over the palm.
    b.capsule({0.0f, 0.0f}, {0.08f, 0.0f}, 0.008f, kInk);
    b.capsule({0.0f, -0.085f}, {0.07f, -0.085f}, 0.008f, kInk);
}

// The left stick seen from above, pushed along the move.
void stick(const Brush& b) {
    b.disc({-0.06f, -0.04f}, 0.27f + kLine, kInk);
    b.disc({-0.06f, -0.04f}, 0.27f, kStickBase);
    b.disc({0.05f, -0.04f}, 0.15f + kLine, kInk);
    b.disc({0.05f, -0.04f}, 0.15f, kStickTop);
    b.disc({0.08f, -0.01f}, 0.06f, vec4(1, 1, 1, 0.45f));
}

// The first keyboard key bound to the move; the arrow keys as arrows.
std::string keyCapText(host::Engine& e, host::Key move) {
    const int code = e.bindings().codes(move, host::Device::Keyboard)[0];
    if (code < 0) return {};
    const std::string_view name = host::keyName(code);
    static constexpr std::pair<std::string_view, const char*> kArrows[] = {
        {"Left", "\u2190"}, {"Up", "\u2191"}, {"Right", "\u2192"}, {"Down", "\u2193"}};
    for (const auto& [word, glyph] : kArrows)
        if (name == word) return glyph;
    return std::string(name);
}

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

host::Key SwipeHint::moveFor(float angle) {
    const float a = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    if (a < 45 || a >= 315) return host::Key::Right;
    if (a < 135) return host::Key::Up;
    if (a < 225) return host::Key::Left;
    return host::Key::Down;
}

void SwipeHint::draw(DrawList& out, const ui::Rect& r, float /*scale*/) const {
    if (color.w <= 0) return;
    const float angle = transform().localEulerAngles().z;
    const float rad = angle * std::numbers::pi_v<float> / 180;
    const float size = std::min(r.size.x, r.size.y);
    const Brush b{out, r.center(), size, std::cos(rad), std::sin(rad), color};
    host::Engine* engine = host::Engine::current();
    const host::InputDevice device = engine ? engine->input().device : host::InputDevice::Pointer;

    arrow(b);
    if (device == host::InputDevice::Gamepad) stick(b);
    else hand(b);
    if (device != host::InputDevice::Keyboard || !engine) return;

    // The key cap stays upright, below and to the side of the hand. A move
    // with no key bound shows the hand alone.
    const std::string name = keyCapText(*engine, moveFor(angle));
    if (name.empty()) return;
    const float w = std::max(0.3f, 0.14f + 0.1f * static_cast<float>(codePoints(name)));
    const Brush upright{out, r.center(), size, 1, 0, color};
    const vec2 at{0.40f, -0.42f};
    upright.box(at, vec2(w / 2, 0.15f) + kLine, 0.06f, kCapEdge);
    upright.box(at, vec2(w / 2, 0.15f), 0.05f, kCap);
    const vec2 px = upright.at(at);
    out.addText(name, {px - vec2(w / 2, 0.15f) * size, vec2(w, 0.3f) * size}, 0.2f * size, kGlove * color,
                ui::Alignment::MiddleCenter);
}

} // namespace scene
