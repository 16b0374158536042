// The first start's card of controls, right of the runner's menu pose,
// between the menu's tip banner and its buttons.
#include "scene/ui/ControlsCard.h"

#include "scene/ui/UiKit.h"
#include "settings/ControlsIntro.h"

namespace scene {

using namespace uikit;

void buildControlsCard(host::Scene& s, host::GameObject& menu) {
    host::GameObject* owner = s.findAny("ControlsIntro");
    ControlsIntro* intro = owner ? owner->getComponent<ControlsIntro>() : nullptr;
    if (!intro) return;
    // Beside the runner's menu pose, which stays in view, on the side the
    // menu's buttons leave free.
    host::GameObject& both = card(s, menu, "showcontrols", Place{{1, 0.5f}, {400, 150}, {-24, -34}, {1, 0.5f}}, kCard);
    intro->card = &both;
    constexpr float kRow = 36, kTop = -6, kColumn = 186;
    intro->heading = &label(s, both, "controlsheading", "", 18, Place{{0, 1}, {330, 30}, {16, kTop}, {0, 1}},
                            ui::Alignment::MiddleLeft, kAccent);
    for (std::size_t i = 0; i < ControlsIntro::kLines; ++i) {
        const float x = 16 + kColumn * static_cast<float>(i % 2), y = kTop - 34 - kRow * static_cast<float>(i / 2);
        intro->lines[i] = &label(s, both, "controlsline" + std::to_string(i), "", 17, Place{{0, 1}, {kColumn - 4, kRow}, {x, y}, {0, 1}},
                                 ui::Alignment::MiddleLeft);
    }
    button(s, both, "closecontrols", "", Icon::Kind::Close, Place{{1, 1}, {36, 36}, {-8, -4}, {1, 1}},
           {*intro, &ControlsIntro::close}, Look::Round);
    both.setActive(false);
}

} // namespace scene
