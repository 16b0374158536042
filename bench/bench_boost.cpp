// A frame of a run against a frame of a dash with 20 wrecks in flight, on the
// real scene, headless. Both run high over the track with gravity off, so
// that nothing ends them, while the track is laid ahead and the activation
// window switches what the runner passes; the dash adds its speed, its view
// pulse, the smashing volume and the wrecks' bodies. The dash frame should
// stay within twice the run frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "boost/Itemmaxspeed.h"
#include "boost/Slideraxspeed.h"
#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr std::size_t kWrecks = 20;

std::unique_ptr<host::Engine> intoARun() {
    app::GameConfig config;
    auto engine = app::makeGame(config);
    app::Script script;
    app::ScriptError error;
    app::parseScript(
        "store int hd 1\n"
        "until ui.active[0] == panelmain timeout 6\n"
        "key enter\n"
        "until run.isplay == true timeout 2\n"
        "until camera.isfolowwenstartnew == true timeout 2\n"
        "set runner.gravity false\n"
        "teleport 0 12 3\n"
        "wait 5\n",
        script, error);
    std::ostringstream out, err;
    app::runScript(*engine, script, {}, out, err);
    return engine;
}

void BM_RunFrame(benchmark::State& state) {
    auto engine = intoARun();
    for (auto _ : state) engine->frame(kDt);
}

// Keeps a dash going and 20 wrecks flying, as a dash through a full track does.
class Dashing {
public:
    explicit Dashing(host::Engine& e) : e_(e) {}
    void keepUp() {
        Slideraxspeed* meter = Slideraxspeed::instance.get();
        if (meter && !Slideraxspeed::IntheuseingItem) {
            meter->showCharge(1);
            meter->ClicToMaxSpeed();
        }
        // A wreck is over when it is back in the pool (or gone).
        std::erase_if(wrecks_, [](const host::Ref<host::GameObject>& w) { return !w || !w->activeSelf(); });
        Playermuving* runner = Playermuving::player.get();
        Itemmaxspeed* smash = meter && meter->_showmaxspeed ? meter->_showmaxspeed->getComponent<Itemmaxspeed>() : nullptr;
        if (!runner || !smash) return;
        while (wrecks_.size() < kWrecks) {
            const float x = static_cast<float>(wrecks_.size() % 3) * 2.5f - 2.5f;
            wrecks_.emplace_back(&smash->fling(smash->createship, runner->position() + host::vec3(x, 0, 10), host::quat(1, 0, 0, 0)));
        }
    }

private:
    host::Engine& e_;
    std::vector<host::Ref<host::GameObject>> wrecks_;
};

void BM_DashFrame(benchmark::State& state) {
    auto engine = intoARun();
    Dashing dash(*engine);
    for (int i = 0; i < 200; ++i) {  // the view has widened, the wrecks are up
        dash.keepUp();
        engine->frame(kDt);
    }
    for (auto _ : state) {
        dash.keepUp();
        engine->frame(kDt);
    }
}

} // namespace

BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_DashFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

BENCHMARK_MAIN();
