#pragma once
// The tutorial's hint image: a hand swiping along an arrow, drawn from flat
// shapes and turned by its object's angle about z (0 points right, 90 up).
// It explains the controls of the device in use: a swipe for the pointer;
// with the keyboard also the key bound to that move; with a controller the
// left stick pushed that way in place of the hand.
#include "platform/Input.h"
#include "platform/ui/Graphic.h"

namespace scene {

class SwipeHint : public ui::Graphic {
public:
    SwipeHint() { raycastTarget = false; }
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;

    /// The game key of the move the hint shows at `angle` degrees.
    static host::Key moveFor(float angle);
};

} // namespace scene
