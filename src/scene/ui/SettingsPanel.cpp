// The settings panel over the main menu (and over the pause panel), in three
// pages behind tabs: sound (the toggle with its label, the music and effects
// volumes), display (window, picture and comfort settings) and controls (every
// action's keys and gamepad buttons, changed by pressing them).
#include <cmath>

#include "flow/UImanager.h"
#include "platform/ui/DrawList.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "settings/KeyRemap.h"
#include "settings/SettingsPages.h"
#include "sound/VolumeSliders.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

/// A red bar struck across the speaker while sound is off.
class SoundOffMark : public ui::Graphic {
public:
    // The colour set here is the bar's own; draw() reuses its alpha for the dark edge, so fading
    // the mark fades both together.
    SoundOffMark() {
        color = kWarn;
        // The mark lies over the speaker on the sound button, so it stays out of hit testing and
        // cannot take a tap meant for that button.
        raycastTarget = false;
    }
    // Works from the laid-out rectangle on every draw, so the bar follows the icon's size. It runs
    // corner to corner as two triangles per layer, the dark layer first so that the red one covers
    // its middle.
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override {
        const vec2 a = r.min + vec2(0, r.size.y), b = r.min + vec2(r.size.x, 0);
        const vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // An empty rectangle has no diagonal, and the division by len just below would give
        // invalid coordinates.
        if (len <= 0) return;
        // The unit normal of the diagonal. For a 56 by 56 box d is (56, -56), len about 79.2 and n
        // about (0.71, 0.71), so stepping along n by half a width gives the bar's long edges.
        const vec2 n = vec2(-d.y, d.x) / len;
        // The half width is measured to each side of the diagonal: 4.5 at scale 2 paints a bar 18
        // pixels wide. The two triangles share the edge from a + n to b - n, so they must keep the
        // same corners.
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
    // Anchor and pivot are both the row's left middle, so x is the button's left edge measured
    // from the row's left edge.
    host::GameObject& o = element(s, row, name, Place{{0, 0.5f}, {72, 72}, {x, 0}, {0, 0.5f}});
    o.addComponent<ui::Button>(kSecondary, clicking(op), 18.0f);
    label(s, o, "sign", sign, kHeading, Place{vec2(0.5f), {72, 72}});
}

// One volume: icon, name, minus, slider, plus, percent.
void volumeRow(host::Scene& s, host::GameObject& box, VolumeSliders& v, host::SoundGroup g, float y) {
    // Any group other than Music is built as the effects row.
    const bool music = g == host::SoundGroup::Music;
    // The key goes into the name of each control, giving "slidermusic" beside "slidereffects", so
    // the two rows never share a control name.
    const std::string key = music ? "music" : "effects";
    // The parts are placed by hand across the 760 units: icon 28 to 80, name 92 to 252, minus 260
    // to 332, slider 348 to 568, plus 584 to 656, percent 664 to 748. Widening one means moving
    // those to its right.
    host::GameObject& row = element(s, box, "volume" + key, Place{{0.5f, 0.5f}, {760, 80}, {0, y}});
    icon(s, row, music ? K::Note : K::Speaker, Place{{0, 0.5f}, {52, 52}, {28, 0}, {0, 0.5f}});
    label(s, row, "name", music ? "MUSIC" : "EFFECTS", kBody, Place{{0, 0.5f}, {160, 60}, {92, 0}, {0, 0.5f}},
          ui::Alignment::MiddleLeft);
    stepButton(s, row, key + "down", "-", 260, {v, music ? &VolumeSliders::musicDown : &VolumeSliders::effectsDown});
    // The same bar() helper draws the HUD's timers, which only display a value. The four settings
    // after it turn this one into a control to drag, in whole steps to suit a label in percent.
    ui::Slider& slider = bar(s, row, "slider" + key, Place{{0, 0.5f}, {220, 28}, {348, 0}, {0, 0.5f}}, kAccent, 100);
    slider.interactable = true;
    slider.raycastTarget = true;
    slider.wholeNumbers = true;
    slider.showHandle = true;
    stepButton(s, row, key + "up", "+", 584, {v, music ? &VolumeSliders::musicUp : &VolumeSliders::effectsUp});
    // The label and the slider are both handed to VolumeSliders below, which needs the pair for
    // each group. It keeps plain pointers, so the row has to live as long as the component does.
    ui::Text& percent = label(s, row, key + "percent", "100%", kBody, Place{{0, 0.5f}, {84, 60}, {664, 0}, {0, 0.5f}},
                              ui::Alignment::MiddleRight);
    (music ? v.music : v.effects) = &slider;
    (music ? v.musictext : v.effectstext) = &percent;
}

// A flat button with one caption.
ui::Button& textButton(host::Scene& s, host::GameObject& parent, const std::string& name, const std::string& caption,
                       const Place& p, const ui::Binding<>& op, float size) {
    host::GameObject& o = element(s, parent, name, p);
    auto& b = o.addComponent<ui::Button>(kSecondary, clicking(op), 14.0f);
    // The caption box is 16 narrower than the button, 8 a side: a 250 wide tab leaves its caption
    // 234.
    label(s, o, "caption", caption, size, Place{vec2(0.5f), p.size - vec2(16, 0)});
    return b;
}

using Setting = GameSettings::Setting;

// A button that switches a setting: its name on the left, its value on the right.
void toggleRow(host::Scene& s, host::GameObject& page, DisplayToggles& d, Setting which, const char* caption,
               void (DisplayToggles::*op)(), vec2 at) {
    // The probe string from the settings table names both the button and its value label, so the
    // names follow the table and not the caption.
    const std::string key = GameSettings::info(which).probe;
    host::GameObject& o = element(s, page, "setting" + key, Place{vec2(0.5f), {400, 76}, at});
    o.addComponent<ui::Button>(kSecondary, clicking({d, op}), 16.0f);
    label(s, o, "name", caption, kSmall, Place{{0, 0.5f}, {280, 60}, {20, 0}, {0, 0.5f}}, ui::Alignment::MiddleLeft);
    // The setting's enum value is the index, so the rows can be built in any order. The label
    // starts empty and shows nothing until it is written through this pointer.
    d.values[static_cast<std::size_t>(which)] =
        &label(s, o, "value" + key, "", kSmall, Place{{1, 0.5f}, {90, 60}, {-20, 0}, {1, 0.5f}}, ui::Alignment::MiddleRight, kAccent);
}

// Puts one DisplayToggles on the page and binds each control to it. The component sits on the
// buttons' ancestor, and it is given the value label of all seven settings built here.
void buildDisplayPage(host::Scene& s, host::GameObject& page) {
    auto& d = page.addComponent<DisplayToggles>();
    // Column centres. Buttons 400 wide at -215 and 215 cover -415 to -15 and 15 to 415, which
    // leaves a gap of 30 and a total of 830, the width of the render scale row below.
    const float left = -215, right = 215;
    toggleRow(s, page, d, Setting::Fullscreen, "FULLSCREEN", &DisplayToggles::toggleFullscreen, {left, 150});
    toggleRow(s, page, d, Setting::Vsync, "VSYNC", &DisplayToggles::toggleVsync, {left, 55});
    toggleRow(s, page, d, Setting::Shadows, "SHADOWS", &DisplayToggles::toggleShadows, {left, -40});
    toggleRow(s, page, d, Setting::ReducedMotion, "REDUCED MOTION", &DisplayToggles::toggleReducedMotion, {right, 150});
    toggleRow(s, page, d, Setting::ColourSafe, "COLOUR-BLIND SAFE", &DisplayToggles::toggleColourSafe, {right, 55});
    toggleRow(s, page, d, Setting::LargeHud, "LARGER HUD TEXT", &DisplayToggles::toggleLargeHud, {right, -40});

    // The render scale steps by tens between its minus and plus.
    host::GameObject& row = element(s, page, "settingrenderscale", Place{vec2(0.5f), {830, 76}, {0, -140}});
    card(s, row, "back", Place{vec2(0.5f), {830, 76}}, kChip);
    label(s, row, "name", "RENDER SCALE (SLOW MACHINES)", kSmall, Place{{0, 0.5f}, {460, 60}, {20, 0}, {0, 0.5f}},
          ui::Alignment::MiddleLeft);
    // These parts are placed from the right edge, so offsets are negative: minus covers 314 to 250
    // from the edge, the value 230 to 120, plus 104 to 40.
    textButton(s, row, "renderscaledown", "-", Place{{1, 0.5f}, {64, 64}, {-250, 0}, {1, 0.5f}}, {d, &DisplayToggles::scaleDown}, kHeading);
    d.values[static_cast<std::size_t>(Setting::RenderScale)] =
        &label(s, row, "valuerenderscale", "", kBody, Place{{1, 0.5f}, {110, 60}, {-120, 0}, {1, 0.5f}}, ui::Alignment::MiddleCenter, kAccent);
    textButton(s, row, "renderscaleup", "+", Place{{1, 0.5f}, {64, 64}, {-40, 0}, {1, 0.5f}}, {d, &DisplayToggles::scaleUp}, kHeading);
}

// Builds a row for each entry of host::actions(), with one button for the keyboard and one for the
// gamepad. KeyRemap receives each button's text under the action's index, so texts and actions
// must stay in the same order.
void buildControlsPage(host::Scene& s, host::GameObject& page) {
    auto& remap = page.addComponent<KeyRemap>();
    // Rows start 34 below the top and take 28 each, so twelve end at about 368 of the page's 420.
    // A thirteenth would run into the status line and the reset button, which begin at about 370.
    constexpr float kRow = 28, kTop = -4, kName = 250, kColumn = 300;
    const float small = 20;
    label(s, page, "headaction", "ACTION", small, Place{{0, 1}, {kName, 26}, {10, kTop}, {0, 1}}, ui::Alignment::MiddleLeft, kMuted);
    label(s, page, "headkeys", "KEYBOARD", small, Place{{0, 1}, {kColumn, 26}, {kName + 10, kTop}, {0, 1}}, ui::Alignment::MiddleCenter, kMuted);
    label(s, page, "headpad", "GAMEPAD", small, Place{{0, 1}, {kColumn, 26}, {kName + kColumn + 20, kTop}, {0, 1}},
          ui::Alignment::MiddleCenter, kMuted);
    for (std::size_t i = 0; i < host::actions().size(); ++i) {
        const host::ActionInfo& a = host::actions()[i];
        // Offsets run downwards from the page top, below the headings: row 2 lands at -4 - 30 - 56
        // = -90.
        const float y = kTop - 30 - static_cast<float>(i) * kRow;
        label(s, page, std::string("action") + a.id, a.name, small, Place{{0, 1}, {kName, kRow - 2}, {10, y}, {0, 1}},
              ui::Alignment::MiddleLeft);
        for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad}) {
            const bool keys = d == host::Device::Keyboard;
            const std::string name = std::string(keys ? "bindkey" : "bindpad") + a.id;
            // The keyboard column covers 260 to 560 and the gamepad column 570 to 870, under the
            // headings placed with the same constants.
            host::GameObject& o = element(s, page, name, Place{{0, 1}, {kColumn, kRow - 4}, {kName + 10 + (keys ? 0 : kColumn + 10), y - 1}, {0, 1}});
            // The button carries its own action and device, so one pressed() method can serve the
            // whole grid. It is added before the ui::Button because the click binding refers to
            // it.
            auto& button = o.addComponent<RemapButton>();
            button.action = a.key;
            button.device = d;
            button.remap = &remap;
            o.addComponent<ui::Button>(kSecondary, clicking({button, &RemapButton::pressed}), 8.0f);
            ui::Text& t = label(s, o, name + "text", "", small, Place{vec2(0.5f), {kColumn - 12, kRow - 4}});
            (keys ? remap.keyTexts : remap.padTexts)[i] = &t;
        }
    }
    // Empty at first; KeyRemap holds the pointer and can write messages here.
    remap.status = &label(s, page, "bindstatus", "", small, Place{{0, 0}, {600, 44}, {10, 4}, {0, 0}}, ui::Alignment::MiddleLeft, kAccent);
    textButton(s, page, "bindreset", "RESET KEYS", Place{{1, 0}, {220, 48}, {-10, 2}, {1, 0}}, {remap, &KeyRemap::resetDefaults}, kSmall);
}

} // namespace

// Builds the whole panel once and leaves it hidden. The sound label and the mark go into flow, but
// the panel itself does not, so the caller needs the returned reference to show it.
host::GameObject& buildSettingsPanel(host::Scene& s, host::GameObject& parent, UImanager& flow) {
    // Opaque enough to read over the pause panel too.
    host::GameObject& panel = backdrop(s, parent, "showsetting", vec4(0.0f, 0.005f, 0.02f, 0.8f));
    host::GameObject& box = card(s, panel, "settingcard", Place{vec2(0.5f), {920, 700}});
    label(s, box, "title", "SETTINGS", kHeading, Place{{0.5f, 1}, {600, 56}, {0, -16}, {0.5f, 1}});

    auto& pages = box.addComponent<SettingsPages>();
    // Tabs, page names and the page indexes used further down share one order: sound, display,
    // controls. Reordering one list alone would make a tab open the wrong page.
    const struct { const char* name; const char* caption; void (SettingsPages::*op)(); } kTabs[] = {
        {"tabsound", "SOUND", &SettingsPages::showSound},
        {"tabdisplay", "DISPLAY", &SettingsPages::showDisplay},
        {"tabcontrols", "CONTROLS", &SettingsPages::showControls},
    };
    const char* kPageNames[] = {"soundpage", "displaypage", "controlspage"};
    // The offset (i - 1) * 270 centres exactly three tabs, at -270, 0 and 270 with gaps of 20.
    // Another value of kPages needs new spacing and more entries in both lists.
    for (int i = 0; i < SettingsPages::kPages; ++i) {
        pages.tabs[i] = &textButton(s, box, kTabs[i].name, kTabs[i].caption,
                                    Place{{0.5f, 1}, {250, 60}, {static_cast<float>(i - 1) * 270, -80}, {0.5f, 1}},
                                    {pages, kTabs[i].op}, kBody);
        // Relies on textButton() having made a caption under the button; front() on an empty
        // result would be undefined.
        pages.captions[i] = pages.tabs[i]->gameObject().getComponentsInChildren<ui::Text>().front();
        // The pages share one rectangle, from 154 to 574 below the card's top, between the tabs
        // and the close button. They would overlap if more than one were shown.
        pages.pages[i] = &element(s, box, kPageNames[i], Place{{0.5f, 1}, {880, 420}, {0, -154}, {0.5f, 1}});
    }

    host::GameObject& sound = *pages.pages[0];
    host::GameObject& toggle = element(s, sound, "changesound", Place{vec2(0.5f), {480, kButtonHeight}, {0, 130}});
    toggle.addComponent<ui::Button>(kSecondary, clicking({flow, &UImanager::changesound}), 20.0f);
    host::GameObject& speaker = icon(s, toggle, K::Speaker, Place{{0, 0.5f}, {56, 56}, {28, 0}, {0, 0.5f}}).gameObject();
    // The mark is a child object stretched over the speaker, so flow can hide or show it without
    // touching the icon.
    flow.notshowsound = &element(s, speaker, "notshowsound", Fill{});
    flow.notshowsound->addComponent<SoundOffMark>();
    flow.showsown = &label(s, toggle, "showsown", "Sound On", kHeading, Place{{0, 0.5f}, {360, kButtonHeight}, {100, 0}, {0, 0.5f}});

    // One component serves both rows; each volumeRow() call fills in its own half of the pointers.
    auto& volumes = sound.addComponent<VolumeSliders>();
    volumeRow(s, sound, volumes, host::SoundGroup::Music, 10);
    volumeRow(s, sound, volumes, host::SoundGroup::Effects, -90);

    buildDisplayPage(s, *pages.pages[1]);
    buildControlsPage(s, *pages.pages[2]);

    button(s, box, "closeonthesetting", "CLOSE", K::Close, Place{{0.5f, 0}, {300, 88}, {0, 22}, {0.5f, 0}},
           {flow, &UImanager::closeonthesetting});
    // The label is written each time the panel shows, whoever opened it.
    panel.addComponent<OnShow>().op = {flow, &UImanager::LoadDataSound};
    // This lives on an object of its own, so hiding the panel does not deactivate it as well.
    s.createObject("SettingsKey").addComponent<SettingsKey>();
    panel.setActive(false);
    return panel;
}

} // namespace scene
