// The settings panel over the main menu (and over the pause panel): the sound
// toggle with its label, and the music and effects volumes.
#include <cmath>

#include "flow/UImanager.h"
#include "platform/ui/DrawList.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "sound/VolumeSliders.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

/// A red bar struck across the speaker while sound is off.
class SoundOffMark : public ui::Graphic {
public:
    SoundOffMark() {
        color = kWarn;
        raycastTarget = false;
    }
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override {
        const vec2 a = r.min + vec2(0, r.size.y), b = r.min + vec2(r.size.x, 0);
        const vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0) return;
        const vec2 n = vec2(-d.y, d.x) / len;
        const auto bar = [&](float half, const vec4& c) {
            out.addTriangle(a + n * half, b + n * half, b - n * half, c);
            out.addTriangle(a + n * half, b - n * half, a - n * half, c);
        };
        bar(7 * scale, vec4(0.02f, 0.02f, 0.04f, color.w));  // a dark edge reads on the blue button
        bar(4.5f * scale, color);
    }
};

// A small square button with a sign in it.
void stepButton(host::Scene& s, host::GameObject& row, const std::string& name, const std::string& sign, float x,
                const ui::Binding<>& op) {
    host::GameObject& o = element(s, row, name, Place{{0, 0.5f}, {72, 72}, {x, 0}, {0, 0.5f}});
    o.addComponent<ui::Button>(kSecondary, clicking(op), 18.0f);
    label(s, o, "sign", sign, kHeading, Place{vec2(0.5f), {72, 72}});
}

// One volume: icon, name, minus, slider, plus, percent.
void volumeRow(host::Scene& s, host::GameObject& box, VolumeSliders& v, host::SoundGroup g, float y) {
    const bool music = g == host::SoundGroup::Music;
    const std::string key = music ? "music" : "effects";
    host::GameObject& row = element(s, box, "volume" + key, Place{{0.5f, 0.5f}, {760, 80}, {0, y}});
    icon(s, row, music ? K::Note : K::Speaker, Place{{0, 0.5f}, {52, 52}, {28, 0}, {0, 0.5f}});
    label(s, row, "name", music ? "MUSIC" : "EFFECTS", kBody, Place{{0, 0.5f}, {160, 60}, {92, 0}, {0, 0.5f}},
          ui::Alignment::MiddleLeft);
    stepButton(s, row, key + "down", "-", 260, {v, music ? &VolumeSliders::musicDown : &VolumeSliders::effectsDown});
    ui::Slider& slider = bar(s, row, "slider" + key, Place{{0, 0.5f}, {220, 28}, {348, 0}, {0, 0.5f}}, kAccent, 100);
    slider.interactable = true;
    slider.raycastTarget = true;
    slider.wholeNumbers = true;
    slider.showHandle = true;
    stepButton(s, row, key + "up", "+", 584, {v, music ? &VolumeSliders::musicUp : &VolumeSliders::effectsUp});
    ui::Text& percent = label(s, row, key + "percent", "100%", kBody, Place{{0, 0.5f}, {84, 60}, {664, 0}, {0, 0.5f}},
                              ui::Alignment::MiddleRight);
    (music ? v.music : v.effects) = &slider;
    (music ? v.musictext : v.effectstext) = &percent;
}

} // namespace

host::GameObject& buildSettingsPanel(host::Scene& s, host::GameObject& parent, UImanager& flow) {
    // Opaque enough to read over the pause panel too.
    host::GameObject& panel = backdrop(s, parent, "showsetting", vec4(0.0f, 0.005f, 0.02f, 0.8f));
    host::GameObject& box = card(s, panel, "settingcard", Place{vec2(0.5f), {780, 560}});
    label(s, box, "title", "SETTINGS", kHeading, Place{{0.5f, 1}, {600, 60}, {0, -24}, {0.5f, 1}});

    host::GameObject& toggle = element(s, box, "changesound", Place{vec2(0.5f), {480, kButtonHeight}, {0, 110}});
    toggle.addComponent<ui::Button>(kSecondary, clicking({flow, &UImanager::changesound}), 20.0f);
    host::GameObject& speaker = icon(s, toggle, K::Speaker, Place{{0, 0.5f}, {56, 56}, {28, 0}, {0, 0.5f}}).gameObject();
    flow.notshowsound = &element(s, speaker, "notshowsound", Fill{});
    flow.notshowsound->addComponent<SoundOffMark>();
    flow.showsown = &label(s, toggle, "showsown", "Sound On", kHeading, Place{{0, 0.5f}, {360, kButtonHeight}, {100, 0}, {0, 0.5f}});

    auto& volumes = box.addComponent<VolumeSliders>();
    volumeRow(s, box, volumes, host::SoundGroup::Music, -10);
    volumeRow(s, box, volumes, host::SoundGroup::Effects, -110);

    button(s, box, "closeonthesetting", "CLOSE", K::Close, Place{{0.5f, 0}, {300, kButtonHeight}, {0, 28}, {0.5f, 0}},
           {flow, &UImanager::closeonthesetting});
    // The label is written each time the panel shows, whoever opened it.
    panel.addComponent<OnShow>().op = {flow, &UImanager::LoadDataSound};
    s.createObject("SettingsKey").addComponent<SettingsKey>();
    panel.setActive(false);
    return panel;
}

} // namespace scene
