// The first start's card of controls, right of the runner's menu pose,
// between the menu's tip banner and its buttons.
#include "scene/ui/ControlsCard.h"

#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "settings/ControlsIntro.h"

namespace scene {

using namespace uikit;

void buildControlsCard(host::Scene& s, host::GameObject& menu) {
    host::GameObject* owner = s.findAny("ControlsIntro");
    ControlsIntro* intro = owner ? owner->getComponent<ControlsIntro>() : nullptr;
    if (!intro) return;
    // Beside the runner's menu pose, which stays in view, on the side the
    // menu's buttons leave free. On the shortest canvas (720 units) the room
    // there runs from the quit button's top (248 up) to the tip strip's
    // foot (410 up); the card keeps 15 clear of both, and a taller canvas only
    // adds room above and below it.
    constexpr float kHeight = 132;
    host::GameObject& both = card(s, menu, "showcontrols", Place{{1, 0.5f}, {400, kHeight}, {-24, -31}, {1, 0.5f}}, kCard);
    intro->card = &both;
    constexpr float kRow = 30, kTop = -6, kColumn = 186;
    intro->heading = &label(s, both, "controlsheading", "", 18, Place{{0, 1}, {330, kRow}, {16, kTop}, {0, 1}},
                            ui::Alignment::MiddleLeft, kAccent);
    for (std::size_t i = 0; i < ControlsIntro::kLines; ++i) {
        const float x = 16 + kColumn * static_cast<float>(i % 2), y = kTop - kRow - kRow * static_cast<float>(i / 2);
        intro->lines[i] = &label(s, both, "controlsline" + std::to_string(i), "", 17, Place{{0, 1}, {kColumn - 4, kRow}, {x, y}, {0, 1}},
                                 ui::Alignment::MiddleLeft);
    }
    button(s, both, "closecontrols", "", Icon::Kind::Close, Place{{1, 1}, {36, 36}, {-8, -4}, {1, 1}},
           {*intro, &ControlsIntro::close}, Look::Round);
    both.setActive(false);
}

} // namespace scene
