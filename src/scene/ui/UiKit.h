#pragma once
// The interface's one style and the helpers that build its elements. Sizes are
// canvas units of a 960 x 720 frame that the canvas scales to fit: the canvas
// is always at least that wide and that tall (1280 x 720 in a 16:9 window,
// 960 x 1707 in a tall 9:16 one), so whatever is placed inside a 960 x 720
// frame from its anchors stays on screen at any shape of window, and a tall
// window keeps three quarters of the wide one's type size.
#include <initializer_list>
#include <span>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scene/ui/Icons.h"

namespace scene::uikit {

using ui::vec2;
using ui::vec4;

inline constexpr vec2 kDesign{960, 720};

// Colours (linear). Text is white or near-black on fills dark or bright
// enough for it; cards are opaque enough to read over the moving scene.
inline constexpr vec4 kCard{0.02f, 0.03f, 0.07f, 0.95f};
inline constexpr vec4 kChip{0.02f, 0.03f, 0.07f, 0.7f};
inline constexpr vec4 kBackdrop{0.0f, 0.005f, 0.02f, 0.6f};
inline constexpr vec4 kText{1, 1, 1, 1};
inline constexpr vec4 kMuted{0.62f, 0.68f, 0.8f, 1};
inline constexpr vec4 kAccent{1.0f, 0.62f, 0.03f, 1};   // the main action
inline constexpr vec4 kAccentInk{0.03f, 0.02f, 0.0f, 1};
inline constexpr vec4 kSecondary{0.06f, 0.28f, 0.6f, 1};
inline constexpr vec4 kGood{0.08f, 0.6f, 0.2f, 1};
inline constexpr vec4 kWarn{0.75f, 0.08f, 0.06f, 1};

// Type sizes: one scale for the whole interface.
inline constexpr float kTitle = 72, kHeading = 44, kBody = 30, kSmall = 24;
inline constexpr float kButtonHeight = 96;  // comfortably under a finger

/// Calls `op` each time its object is shown.
class OnShow : public host::Component {
public:
    ui::Binding<> op;
    void onEnable() override {
        if (op) op();
    }
};

/// Lays its shown children one under the other from its top, `gap` units
/// apart, so that hidden ones leave no hole.
class StackDown : public host::Component {
public:
    float gap = 10;
    void lateUpdate() override;
};

/// Where an element sits in its parent.
struct Place {
    vec2 anchor{0.5f};
    vec2 size{100};
    vec2 pos{0};
    vec2 pivot{0.5f};
};
/// Stretched over the parent, `inset` units in from every side.
struct Fill {
    float inset = 0;
};

host::GameObject& element(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p);
host::GameObject& element(host::Scene& s, host::GameObject& parent, const std::string& name, const Fill& f);

/// A full-screen backdrop that takes the taps under it.
host::GameObject& backdrop(host::Scene& s, host::GameObject& parent, const std::string& name, const vec4& color = kBackdrop);
/// A rounded card.
host::GameObject& card(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p, const vec4& color = kCard);
ui::Text& label(host::Scene& s, host::GameObject& parent, const std::string& name, const std::string& text, float size,
                const Place& p, ui::Alignment a = ui::Alignment::MiddleCenter, const vec4& color = kText);
Icon& icon(host::Scene& s, host::GameObject& parent, Icon::Kind kind, const Place& p, const std::string& name = "icon");

/// `op` after the interface's click (heard only while sound is on).
ui::Event<> clicking(const ui::Binding<>& op);

enum class Look { Primary, Secondary, Round };
/// A button with an icon and a caption (an empty caption gives an icon-only button).
ui::Button& button(host::Scene& s, host::GameObject& parent, const std::string& name, const std::string& caption,
                   Icon::Kind kind, const Place& p, const ui::Binding<>& op, Look look = Look::Secondary);
/// Gives the buttons' captions one size, the smallest among them, so that a
/// row of buttons reads as one set rather than each shrunk to its own word.
void matchCaptions(std::span<ui::Button* const> buttons);
inline void matchCaptions(std::initializer_list<ui::Button*> buttons) { matchCaptions(std::span(buttons.begin(), buttons.size())); }
/// A bar that fills from the left; the player cannot drag it.
ui::Slider& bar(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p, const vec4& fill,
                float max = 1);
/// An icon and a number side by side in a chip.
ui::Text& counter(host::Scene& s, host::GameObject& parent, const std::string& chipName, const std::string& labelName,
                  Icon::Kind kind, const Place& p, float size = kBody);

} // namespace scene::uikit
