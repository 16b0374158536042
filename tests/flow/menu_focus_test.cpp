// The menus' keyboard focus follows the pointer: a click or a tap takes it to
// the button pressed.
#include <gtest/gtest.h>

#include "flow/MenuFocus.h"
#include "runner/RunnerFixture.h"
#include "settings/SettingsPages.h"

namespace {

class Focus : public MenuTest {
protected:
    std::string focused() {
        host::GameObject* o = game->scene().findComponent<MenuFocus>()->focused();
        return o ? o->name : "<none>";
    }
    host::vec2 centreOf(const char* name) {
        return game->scene().findAny(name)->getComponent<ui::RectTransform>()->screenRect().center();
    }
    void tap(host::vec2 at) {
        in().pointerDown(at);
        frames(1);
        in().pointerUp(at);
        frames(1);
    }
};

// On the settings' display page a click on a switch takes the focus to it,
// so the frame is where the player pressed and the arrows go on from there.
TEST_F(Focus, AClickTakesTheFocusToTheButtonPressed) {
    flow().cliconthesetting();
    frames(2);
    tap(centreOf("tabdisplay"));
    frames(2);
    ASSERT_TRUE(active(game->scene().findAny("displaypage")));
    tap(centreOf("settingshadows"));
    EXPECT_EQ(focused(), "settingshadows");
    press(host::Key::Up);
    EXPECT_EQ(focused(), "settingvsync") << "the keys go on from the button clicked";
    tap(centreOf("settinglargehud"));
    EXPECT_EQ(focused(), "settinglargehud");
    // A click beside every button leaves the focus where it is.
    tap({2, 2});
    EXPECT_EQ(focused(), "settinglargehud");
}

} // namespace
