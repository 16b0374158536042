#pragma once
// The max-speed meter on the HUD: a round gauge whose upper half is the
// scale. The charge fills an arc from the left over the top to the right,
// the needle turns with it from pointing left (empty) to pointing right
// (full), and the percent sits under the hub. Full, the label pulses and the
// rim glows, inviting a tap; during a dash the arc burns orange.
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

class Slideraxspeed;
namespace host { class Scene; }

namespace scene {

/// The charge as an arc band over the gauge's upper half; the fill is the
/// Image's own fill amount.
class GaugeArc : public ui::Image {
public:
    float thickness = 16;  ///< canvas units
    ui::vec4 track{1, 1, 1, 0.14f};  ///< the unfilled part
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;
};

/// The dial's face: a disc, a rim and the scale's ticks.
class GaugeFace : public ui::Graphic {
public:
    ui::vec4 rim{1, 1, 1, 0.35f};
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;
};

/// The needle, pivoting on its rectangle's centre: at an angle of 0 about z it
/// points left, and it turns clockwise as the angle goes negative.
class GaugeNeedle : public ui::Graphic {
public:
    float length = 64;  ///< canvas units
    float width = 10;
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;
};

/// Plays the meter's animations from its controller's state: "full" pulses
/// the percent and the rim, "dash" burns the arc, anything else rests.
class MeterPulse : public host::Component {
public:
    host::Ref<ui::Text> label;
    host::Ref<ui::Text> hint;     ///< "DASH", shown while full
    host::Ref<GaugeArc> arc;
    host::Ref<GaugeFace> face;
    void lateUpdate() override;
};

/// Builds the gauge inside the HUD's meter place and wires it to `meter`.
void buildMeterGauge(host::Scene& s, host::GameObject& place, Slideraxspeed& meter);

}  // namespace scene
