// The first run's hint in a window, for each kind of device and in a wide and
// a tall window: it is drawn where its probe says, and each device's hint
// looks different (the key cap with the keyboard, the stick with a controller).
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Game.h"
#include "flow/UImanager.h"
#include "intro/howtoplay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backends/WindowApp.h"
#include "platform/ui/Graphic.h"
#include "runner/Playermuving.h"

namespace {

Shot draw(host::Engine& engine, int w, int h, const std::string& name) {
    return drawShot(engine, w, h, "hint-" + name);
}

// Pixels that differ between two pictures inside a square of `half` pixels
// around `centre` (screen pixels, y up).
int differing(const Shot& a, const Shot& b, host::vec2 centre, int half) {
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y < static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x < static_cast<int>(centre.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const int row = a.height - 1 - y;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, row, c) - b.at(x, row, c));
            n += d >= 40;
        }
    return n;
}

TEST(TutorialHintView, DrawnWhereItsProbeSaysForEachDevice) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    const struct {
        const char* name;
        host::InputDevice device;
        int w, h;
    } cases[] = {
        {"pointer", host::InputDevice::Pointer, 1280, 720},
        {"keyboard", host::InputDevice::Keyboard, 1280, 720},
        {"gamepad", host::InputDevice::Gamepad, 1280, 720},
        {"keyboard-tall", host::InputDevice::Keyboard, 720, 1280},
    };
    Shot pointer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = app::makeGame({});
        engine->input().screenSize = host::vec2(c.w, c.h);
        auto run = [&](double s) {
            for (double t = 0; t < s; t += 1.0 / 60) engine->frame(1.0 / 60);
        };
        run(5.2);
        engine->input().keyDown(host::Key::Enter);
        engine->frame(1.0 / 60);
        engine->input().keyUp(host::Key::Enter);
        engine->input().device = c.device;
        for (int i = 0; i < 600 && howtoplay::Howtoplay == nullptr; ++i) engine->frame(1.0 / 60);
        ASSERT_TRUE(howtoplay::Howtoplay);
        howtoplay& hints = *howtoplay::Howtoplay;
        for (int i = 0; i < 600 && hints.rightbol; ++i) engine->frame(1.0 / 60);
        run(0.5);  // the hint is well inside the screen
        const host::vec2 at = hints.hintPosition();
        ASSERT_GT(at.x, 100);
        ASSERT_LT(at.x, c.w - 100);

        // Time stands still while it is drawn, with and without the hint.
        engine->time().setTimeScale(0);
        Playermuving::speedmuving = 0;
        ui::Graphic* image = hints.howtostylerotay->getComponent<ui::Graphic>();
        const Shot with = draw(*engine, c.w, c.h, std::string(c.name) + ".png");
        image->setEnabled(false);
        const Shot without = draw(*engine, c.w, c.h, std::string(c.name) + "-without.png");
        image->setEnabled(true);
        ASSERT_FALSE(with.rgb.empty());
        ASSERT_EQ(with.rgb.size(), without.rgb.size());
        EXPECT_GT(differing(with, without, at, 110), 3000) << "the hint is drawn at its place";
        EXPECT_LT(differing(with, without, at + host::vec2(0, 300), 60), 10) << "and nowhere else";
        if (c.device == host::InputDevice::Pointer) {
            pointer = with;
        } else if (c.w == pointer.width && c.h == pointer.height) {
            EXPECT_GT(differing(with, pointer, at, 110), 500) << "it differs from the pointer's hint";
        }
        if (!std::getenv("SPRINTLINE_SHOTS") && !HasFailure()) {
            std::filesystem::remove(with.path);
            std::filesystem::remove(without.path);
        }
    }
}

} // namespace
