// The first start's card of controls, right of the runner's menu pose,
// between the menu's tip banner and its buttons.
#include "scene/ui/ControlsCard.h"

#include <array>

#include "platform/ui/Canvas.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "settings/ControlsIntro.h"

namespace scene {

using namespace uikit;

namespace {

// Beside the runner's menu pose, which stays in view, on the side the menu's
// buttons leave free. On the shortest canvas (720 units) the room there runs
// from the quit button's top (248 up) to the tip strip's foot (410 up): the
// card keeps 15 clear of both with two columns of small type. A canvas tall
// enough gives it a line a row in the interface's small type instead.
constexpr float kShortHeight = 132, kTallHeight = 272, kShortWidth = 400, kTallWidth = 440;
constexpr float kTallFrom = 880;  // canvas units high: room for the tall card, 15 clear both ways

class ControlsCardShape : public host::Component {
public:
    host::Ref<ui::RectTransform> card;
    host::Ref<ui::Text> heading;
    std::array<host::Ref<ui::Text>, ControlsIntro::kLines> lines;

    void onEnable() override { fit(); }
    void lateUpdate() override { fit(); }

    /// Lays the card out short (two columns) or tall (a line a row).
    void lay(bool tall) {
        shape_ = tall ? 1 : 0;
        if (!card) return;
        const float w = tall ? kTallWidth : kShortWidth;
        card->place({1, 0.5f}, {w, tall ? kTallHeight : kShortHeight}, {-24, -31}, {1, 0.5f});
        const float row = tall ? 29 : 24, top = tall ? -8 : -6, type = tall ? kSmall : 17;
        if (ui::Text* t = heading.get()) {
            t->fontSize = tall ? kSmall : 18;
            t->gameObject().getComponent<ui::RectTransform>()->place({0, 1}, {w - 70, row}, {16, top}, {0, 1});
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ui::Text* t = lines[i].get();
            if (!t) continue;
            t->fontSize = type;
            // Tall: one line a row; short: two columns.
            const float column = tall ? w - 32 : 186;
            const std::size_t across = tall ? 1 : 2;
            const float x = 16 + column * static_cast<float>(i % across), y = top - row - row * static_cast<float>(i / across);
            t->gameObject().getComponent<ui::RectTransform>()->place({0, 1}, {tall ? column : column - 4, row}, {x, y}, {0, 1});
        }
    }

private:
    // The shape the window's canvas has room for.
    void fit() {
        const ui::vec2 screen = ui::Canvas::screenSize();
        if (screen.x <= 0 || screen.y <= 0) return;
        // The canvas is the design's 960 wide on any window narrower than it.
        const float high = screen.x / screen.y >= kDesign.x / kDesign.y ? kDesign.y : kDesign.x * screen.y / screen.x;
        if ((high >= kTallFrom ? 1 : 0) != shape_) lay(high >= kTallFrom);
    }

    int shape_ = -1;
};

} // namespace

void buildControlsCard(host::Scene& s, host::GameObject& menu) {
    host::GameObject* owner = s.findAny("ControlsIntro");
    ControlsIntro* intro = owner ? owner->getComponent<ControlsIntro>() : nullptr;
    if (!intro) return;
    host::GameObject& both = card(s, menu, "showcontrols", Place{{1, 0.5f}, {kShortWidth, kShortHeight}, {-24, -31}, {1, 0.5f}}, kCard);
    intro->card = &both;
    auto& shape = both.addComponent<ControlsCardShape>();
    shape.card = both.getComponent<ui::RectTransform>();
    intro->heading = &label(s, both, "controlsheading", "", 18, Place{}, ui::Alignment::MiddleLeft, kAccent);
    shape.heading = intro->heading;
    for (std::size_t i = 0; i < ControlsIntro::kLines; ++i) {
        intro->lines[i] = &label(s, both, "controlsline" + std::to_string(i), "", 17, Place{}, ui::Alignment::MiddleLeft);
        shape.lines[i] = intro->lines[i];
    }
    shape.lay(false);
    button(s, both, "closecontrols", "", Icon::Kind::Close, Place{{1, 1}, {36, 36}, {-8, -4}, {1, 1}},
           {*intro, &ControlsIntro::close}, Look::Round);
    both.setActive(false);
}

} // namespace scene
