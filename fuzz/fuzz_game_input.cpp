// Pointer, key and window events into the real game, from the loading screen
// on: the menu's buttons, the shop, the settings, a run's swipes and keys, the
// pause, all through the same input a backend fills. Four bytes per event;
// an odd first byte starts a run at once, as the tests' harness does, so that
// the swipe recogniser is reached without a trip through the menu.
#include <cstdint>
#include <cstdlib>

#include "app/Game.h"
#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "runner/Playermuving.h"

namespace {

float unit(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::GameConfig config;
    config.seed = 1;
    auto engine = app::makeGame(config);
    engine->log().echo = false;  // the game's own lines are not findings
    host::Input& in = engine->input();
    constexpr double kSteps[] = {1.0 / 144, 1.0 / 60, 1.0 / 30, 0.25};
    int frames = 0;
    const auto frame = [&](double dt) {
        engine->frame(dt);
        ++frames;
    };
    if (size > 0 && (data[0] & 1)) {
        frame(1.0 / 60);
        if (Playermuving::player) Playermuving::player->intheplaysceenmain();
        Playermuving::isplay = true;
        Playermuving::speedmuving = 15;
    }
    for (std::size_t i = 1; i + 4 <= size && frames < 1500; i += 4) {
        const std::uint8_t op = data[i], a = data[i + 1], b = data[i + 2], c = data[i + 3];
        const host::vec2 at{unit(a) * in.screenSize.x, unit(b) * in.screenSize.y};
        switch (op % 9) {
        case 0: in.pointerDown(at); break;
        case 1: in.pointerMove(at); break;
        case 2: in.pointerUp(at); break;
        case 3: in.keyDown(static_cast<host::Key>(a % static_cast<int>(host::Key::Count))); break;
        case 4: in.keyUp(static_cast<host::Key>(a % static_cast<int>(host::Key::Count))); break;
        case 5: {
            const host::Device d = c & 1 ? host::Device::Gamepad : host::Device::Keyboard;
            const int code = (a << 8 | b) % 512 - 16;  // some codes no key has
            if (c & 2) engine->bindings().release(d, code, in);
            else engine->bindings().press(d, code, in);
            break;
        }
        case 6:
            // A window made tiny, minimised to nothing, tall or wide.
            in.screenSize = {static_cast<float>(a) * 16, static_cast<float>(b) * 16};
            break;
        case 7: engine->setBackground(a & 1); break;
        default:
            for (int k = 0; k <= c % 120; ++k) frame(kSteps[a % 4]);
            break;
        }
        frame(kSteps[b % 4]);
    }
    // Long enough for what the events started to play out.
    for (int k = 0; k < 240; ++k) frame(1.0 / 60);
    return 0;
}
