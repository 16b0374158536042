// The heaviest picture the track makes, for measuring the renderer: the real
// scene with every obstacle pattern active, one per 80-unit stretch ahead of
// the runner as the generator lays them (or, with --dense, all fifteen within
// the view), and all 300 pool coins in the lanes over the first 200 units.
// Prints the window statistics of the frames after the layout as one JSON
// line (see --stats in the README).
//   renderstress [--window WxH] [--after SECONDS] [--screenshot PATH] [--dense]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/GameObject.h"
#include "platform/backends/WindowApp.h"
#include "scene/MainScene.h"
#include "track/Makesupway.h"

namespace {

using namespace host;

/// Waits for the track generator to finish building its patterns and coins,
/// then keeps all fifteen patterns spread over the view and every pool coin
/// laid in the lanes. The generator goes on moving and hiding its objects as
/// in a run, so the layout is put back after every frame's updates.
class StressLayout : public Component {
public:
    float spacing = 80;  ///< units between two patterns
    std::uint64_t laidAtFrame = 0;

    void lateUpdate() override {
        if (!laidAtFrame && !plan()) return;
        for (auto& [object, at] : places_) {
            if (!object) continue;
            object->setActive(true);
            object->transform().setPosition(at);
        }
    }

private:
    bool plan() {
        Makesupway* track = Makesupway::makemap.get();
        if (!track || track->allemty.empty() || track->ManagerAllcoin.size() < 300) return false;
        for (int n = 1; n <= 15; ++n) {
            const auto* list = track->patternList(n);
            if (!list || list->empty()) continue;
            float first = 1e9f;
            for (const auto& o : *list)
                if (o) first = std::min(first, o->transform().position().z);
            const float shift = 12.0f + spacing * static_cast<float>(n - 1) - first;
            for (const auto& o : *list)
                if (o) places_.emplace_back(o, o->transform().position() + vec3(0, 0, shift));
        }
        int i = 0;
        for (const auto& c : track->ManagerAllcoin) {
            if (!c) continue;
            places_.emplace_back(c, vec3(static_cast<float>(i % 3 - 1) * 2.5f, 1, 6.0f + 0.65f * static_cast<float>(i / 3 * 3)));
            ++i;
        }
        laidAtFrame = time().frameCount();
        return true;
    }

    std::vector<std::pair<Ref<GameObject>, vec3>> places_;
};

} // namespace

int main(int argc, char** argv) {
    backends::WindowOptions win;
    win.after = 10;
    bool dense = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--window" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &win.width, &win.height) != 2) return 2;
        } else if (arg == "--after" && more) {
            win.after = std::strtod(argv[++i], nullptr);
        } else if (arg == "--screenshot" && more) {
            win.screenshot = argv[++i];
        } else if (arg == "--dense") {
            dense = true;
        } else {
            std::fprintf(stderr, "usage: renderstress [--window WxH] [--after SECONDS] [--screenshot PATH] [--dense]\n");
            return 2;
        }
    }
    app::GameConfig config;
    config.loadMainScene = false;
    auto engine = app::makeGame(config);
    engine->input().screenSize = {static_cast<float>(win.width), static_cast<float>(win.height)};
    engine->loadScene(scene::kMainScene);
    auto& layout = engine->scene().createObject("StressLayout").addComponent<StressLayout>();
    if (dense) layout.spacing = 13;  // all fifteen within 200 units

    host::RunStats stats;
    const int rc = backends::runWindow(*engine, win, stats);
    if (rc != 0) return rc;
    const std::uint64_t from = layout.laidAtFrame;
    if (from == 0 || from > stats.frameMs.size()) {
        std::cerr << "renderstress: the track never finished building; try a longer --after\n";
        return 1;
    }
    // Frames before the layout are the loading screen: leave them out.
    stats.frameMs.erase(stats.frameMs.begin(), stats.frameMs.begin() + static_cast<std::ptrdiff_t>(from));
    stats.drawCalls.erase(stats.drawCalls.begin(), stats.drawCalls.begin() + static_cast<std::ptrdiff_t>(from));
    std::cout << stats.json() << std::endl;
    return 0;
}
