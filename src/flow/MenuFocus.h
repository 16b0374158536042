#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

/// Menus from the keyboard and a gamepad: the arrows or the d-pad move the
/// focus between the buttons on screen, Enter, space or A presses the focused
/// one, Escape or B goes back. During a run the same keys steer the runner,
/// Escape or Start pause it instead, and Enter presses `runButton`.
///
/// The buttons are those drawn above the topmost full-screen panel. When that
/// set changes, a button of `preferred` that has just come takes the focus;
/// else the focused button keeps it while it is still there; else it goes to
/// the first of `preferred` there, else to the first button.
class MenuFocus : public host::Component {
public:
    std::vector<std::string> preferred;  ///< button names, best first
    std::vector<std::string> back;       ///< buttons that Escape or B press, first found wins
    std::vector<std::string> skip;       ///< buttons the focus never takes
    /// Buttons on which Left and Right belong to something beside them (a
    /// list of cards): the focus leaves them only up or down.
    std::vector<std::string> keepsLeftRight;
    host::Ref<ui::RectTransform> ring;   ///< drawn around the focused button
    /// Pressed by Enter during a run, while it is on screen and takes presses.
    host::Ref<host::GameObject> runButton;

    void update() override;

    /// The focused button's object, if any.
    host::GameObject* focused() const { return focused_.get(); }
    /// The buttons the focus can take now, in reading order.
    /// The focusable buttons in reading order, into `out`.
    void candidates(std::vector<host::GameObject*>& out) const;

private:
    void moveFocus(host::vec2 dir, const std::vector<host::GameObject*>& buttons);
    void placeRing(const std::vector<host::GameObject*>& buttons);

    host::Ref<host::GameObject> focused_;
    std::vector<host::GameObject*> last_;  // compared only, never dereferenced
    std::vector<host::GameObject*> buttons_;  // this frame's, kept so a frame allocates nothing
};

/// The outline drawn around the focused button.
class FocusRing : public ui::Graphic {
public:
    float thickness = 4;  ///< canvas units
    FocusRing() { raycastTarget = false; }
    void draw(ui::DrawList& out, const ui::Rect& r, float scale) const override;
};
