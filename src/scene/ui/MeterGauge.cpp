/*
 * Draws a round charge gauge from triangles and assembles it on the HUD. `buildMeterGauge` creates
 * the dial, arc, needle and texts, then hands the arc, percent, needle and the place itself to the
 * meter. The draw methods share one angle convention: degrees run anticlockwise from the right, so
 * 180 is empty, 90 is half and 0 is full. The integer "value" on the place's Animator selects a
 * state, and `MeterPulse` turns that state into scale, text and colours.
 */
#include "scene/ui/MeterGauge.h"

#include <algorithm>
#include <cmath>

#include "boost/Slideraxspeed.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Button.h"
#include "scene/ui/UiKit.h"
#include "runstate/AnimParams.h"

namespace scene {

using namespace uikit;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180;

ui::vec2 onCircle(ui::vec2 c, float radius, float degrees) {
    return c + radius * ui::vec2(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
}

// A band between two radii from angle `from` to `to` (degrees, either way).
void band(ui::DrawList& out, ui::vec2 c, float inner, float outer, float from, float to, const ui::vec4& colour) {
    // One segment for every six degrees, so a full ring takes 60. A tick spans only 1.8 degrees,
    // which truncates to 0, and the minimum of 1 keeps it visible.
    const int steps = std::max(1, static_cast<int>(std::abs(to - from) / 6));
    for (int i = 0; i < steps; ++i) {
        // The signed difference lets a band run either way, and each segment ends at the angle
        // where the next begins, leaving no gaps.
        const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const ui::vec2 p0 = onCircle(c, inner, a0), p1 = onCircle(c, outer, a0);
        const ui::vec2 p2 = onCircle(c, outer, a1), p3 = onCircle(c, inner, a1);
        out.addTriangle(p0, p1, p2, colour);
        out.addTriangle(p0, p2, p3, colour);
    }
}

float radiusOf(const ui::Rect& r) { return std::min(r.size.x, r.size.y) / 2; }

// The charge and the needle's sweep: 0 at the left, 1 at the right, over the top.
float angleAt(float fill) { return 180 - 180 * fill; }

const ui::vec4 kCharge = kAccent;
const ui::vec4 kBurn{1.0f, 0.28f, 0.05f, 1};

} // namespace

void GaugeArc::draw(ui::DrawList& out, const ui::Rect& r, float scale) const {
    const ui::vec2 c = r.center();
    const float outer = radiusOf(r), inner = outer - thickness * scale;
    // The translucent track starts where the charge ends, so the two never overlap. At a fill of
    // 0.25 the track covers 135 to 0 and the charge 180 to 135.
    band(out, c, inner, outer, angleAt(fillAmount()), 0, track);
    if (fillAmount() > 0) band(out, c, inner, outer, 180, angleAt(fillAmount()), color);
}

void GaugeFace::draw(ui::DrawList& out, const ui::Rect& r, float scale) const {
    const ui::vec2 c = r.center();
    const float outer = radiusOf(r);
    out.addEllipse(r, color);
    band(out, c, outer - 4 * scale, outer, 0, 360, rim);
    // Ticks along the scale, longer at the ends and the middle.
    for (int k = 0; k <= 10; ++k) {
        const float a = angleAt(static_cast<float>(k) / 10);
        const float len = (k % 5 == 0 ? 16 : 9) * scale;
        band(out, c, outer - 24 * scale - len, outer - 24 * scale, a - 0.9f, a + 0.9f, ui::vec4(1, 1, 1, 0.55f));
    }
}

void GaugeNeedle::draw(ui::DrawList& out, const ui::Rect& r, float scale) const {
    const ui::vec2 c = r.center();
    // Adding 180 makes a rotation of 0 point left. A rotation of -90 gives 90, straight up, and so
    // does its equivalent 270, which gives 450.
    const float theta = 180 + transform().localEulerAngles().z;
    const ui::vec2 tip = onCircle(c, length * scale, theta);
    const ui::vec2 side = onCircle(ui::vec2(0), width * scale / 2, theta + 90);
    out.addTriangle(c + side, tip, c - side, color);
    // A short tail opposite the tip, 0.18 of the needle's length: about 11 units for a length of
    // 62.
    out.addTriangle(c - side, c - side * 0.0f - (tip - c) * 0.18f, c + side, color);
    const float hub = width * scale;
    out.addEllipse({c - ui::vec2(hub), ui::vec2(2 * hub)}, color);
}

// Both the active and the resting look are written on every call, so leaving a state needs no
// reset step. Anything else that sets these values is overwritten here.
void MeterPulse::lateUpdate() {
    auto* clips = gameObject().getComponent<host::Animator>();
    // Without an Animator the empty name matches neither state, and the gauge rests.
    const std::string state = clips ? clips->state() : std::string();
    const float t = clips ? clips->stateTime() : 0;
    const bool full = state == "full", dashing = state == "dash";
    // Swings between 0 and 1, starting at 0.5, so the label's scale enters "full" at 1.08 and
    // peaks at 1.16.
    const float beat = 0.5f + 0.5f * std::sin(t * 2 * kPi * 1.6f);
    if (label) label->transform().setLocalScale(host::vec3(full ? 1 + 0.16f * beat : 1, full ? 1 + 0.16f * beat : 1, 1));
    if (hint) hint->text = full ? "DASH!" : "";
    if (arc) arc->color = dashing ? kBurn : kCharge;
    if (face) face->rim = full ? ui::vec4(kAccent.x, kAccent.y, kAccent.z, 0.45f + 0.55f * beat) : ui::vec4(1, 1, 1, 0.35f);
}

void buildMeterGauge(host::Scene& s, host::GameObject& place, Slideraxspeed& meter) {
    // A fully transparent button takes the taps for the whole gauge; the dial, arc and needle turn
    // off `raycastTarget` to stay out of its way.
    auto& tap = place.addComponent<ui::Button>(ui::vec4(0, 0, 0, 0), ui::Binding<>(meter, &Slideraxspeed::ClicToMaxSpeed), 0.0f);
    tap.pressedShade = 1;

    host::GameObject& dial = element(s, place, "dial", Fill{});
    auto& face = dial.addComponent<GaugeFace>();
    face.color = kChip;
    face.raycastTarget = false;

    host::GameObject& arcObject = element(s, place, "_imgshowmaxspeed", Fill{10});
    auto& arc = arcObject.addComponent<GaugeArc>();
    arc.color = kCharge;
    arc.raycastTarget = false;
    arc.setFillAmount(0);

    // This small rectangle only supplies the pivot; the needle's reach comes from `length`, not
    // from the size here.
    host::GameObject& needle = element(s, place, "_kim", Place{vec2(0.5f), {20, 20}, {0, 6}});
    auto& hand = needle.addComponent<GaugeNeedle>();
    hand.color = kText;
    hand.raycastTarget = false;
    hand.length = 62;
    hand.width = 9;

    auto& percent = label(s, place, "_Showloaddelay", "0%", 36, Place{vec2(0.5f), {170, 44}, {0, -34}});
    auto& hint = label(s, place, "maxspeedhint", "", kSmall, Place{vec2(0.5f), {170, 30}, {0, -70}}, ui::Alignment::MiddleCenter, kAccent);

    // Must sit on the same object as `MeterPulse`, which looks it up there.
    auto& clips = place.addComponent<host::Animator>();
    clips.declare({"value"});
    const auto is = [](int v) { return [v](const host::Animator& a) { return a.getInteger(anim::value) == v; }; };
    // Values 1, 2 and 3 select "full", "dash" and "over" from any other state. Each list omits its
    // own target, so holding a value does not re-enter the state, and no transition leads back to
    // "idle".
    for (const char* from : {"idle", "dash", "over"}) clips.transitions.push_back({from, "full", is(1)});
    for (const char* from : {"idle", "full", "over"}) clips.transitions.push_back({from, "dash", is(2)});
    for (const char* from : {"idle", "full", "dash"}) clips.transitions.push_back({from, "over", is(3)});
    clips.setEnabled(false);
    auto& pulse = place.addComponent<MeterPulse>();
    pulse.label = &percent;
    pulse.hint = &hint;
    pulse.arc = &arc;
    pulse.face = &face;

    meter._imgshowmaxspeed = &arc;
    meter._Showloaddelay = &percent;
    meter._kim = &needle;
    meter.maxspeedojectanimator = &place;
}

}  // namespace scene
