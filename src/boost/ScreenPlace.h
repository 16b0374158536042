#pragma once
// Where a HUD element sits on the screen, for the meter's icons and the
// runner's on-screen marker: the interface places elements by their
// rectangles, so these move an element by its rectangle's centre.
#include "platform/GameObject.h"
#include "platform/ui/Rect.h"

namespace boostui {

/// The centre of the element's rectangle in screen pixels (origin
/// bottom-left); the object's own position when it has no rectangle.
ui::vec2 screenCentre(host::GameObject& o);
/// Moves the element so that its rectangle's centre is at `px`.
void setScreenCentre(host::GameObject& o, ui::vec2 px);
/// Puts the element's centre on its parent's centre, keeping its size.
void centreOnParent(host::GameObject& o);
/// Makes `o` a child of `parent` where it is on the screen now.
void reparentKeepingScreenPlace(host::GameObject& o, host::GameObject& parent);

} // namespace boostui
