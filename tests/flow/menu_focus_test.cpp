// The menus' keyboard focus follows the pointer (a click or a tap takes it to
// the button pressed) and stays where the keys took it when the screen changes
// under it.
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

// A settings tab chosen with the keys keeps the focus when its page shows
// (it went back to the first tab), and down from it is the page's first row.
TEST_F(Focus, ATabChosenWithTheKeysKeepsTheFocusAndDownGoesIntoItsPage) {
    const struct {
        int rightOfSound;
        const char* tab;
        const char* page;
        const char* below;
    } cases[] = {{1, "tabdisplay", "displaypage", "settingfullscreen"},
                 {2, "tabcontrols", "controlspage", "bindpadleft"},
                 {0, "tabsound", "soundpage", "changesound"}};
    const auto key = [&](host::Key k) {
        press(k);
        frames(1);
    };
    flow().cliconthesetting();
    frames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Up to the row of tabs, to its left end, then right to the tab.
        for (int i = 0; i < 4 && focused().rfind("tab", 0) != 0; ++i) key(host::Key::Up);
        key(host::Key::Left);
        key(host::Key::Left);
        for (int i = 0; i < c.rightOfSound; ++i) key(host::Key::Right);
        ASSERT_EQ(focused(), c.tab);
        key(host::Key::Enter);
        frames(1);
        ASSERT_TRUE(active(game->scene().findAny(c.page)));
        EXPECT_EQ(focused(), c.tab);
        key(host::Key::Down);
        EXPECT_EQ(focused(), c.below);
    }
}

} // namespace
