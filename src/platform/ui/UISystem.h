#pragma once
// The UI side of a frame: the pointer logic (step 1, right after input, so an
// operation bound to a button runs before the frame's updates) and the draw
// list the backend renders. The raw pointer stays in host::Input for the game.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class EventSystem {
public:
    /// Presses, drags and releases on buttons, sliders and scroll views of
    /// `scene` from this frame's pointer.
    static void dispatch(host::Scene& scene, const host::Input& input);
    /// The element that would take a press at `p` (screen pixels): the topmost
    /// raycast target there; nullptr over empty screen.
    static Graphic* hit(host::Scene& scene, vec2 p);
};

/// Every visible UI element of `scene`, back to front.
void buildDrawList(host::Scene& scene, DrawList& out);

/// The screen rectangle (pixels) of the first active UI element named `name`
/// that sits on an active canvas: the upright box around it if it is turned.
std::optional<Rect> findActiveElement(host::Scene& scene, std::string_view name);

/// Walks the active UI tree of every canvas of `scene` in draw order (back to
/// front): each object with its rectangle on the screen (the upright box
/// around it if it is turned) and the clip that applies to it.
void forEachElement(host::Scene& scene, const std::function<void(host::GameObject&, const Rect&, const Rect& clip)>& visit);

} // namespace ui
