// The whole game under the autopilot, headless: what one frame of a run costs
// (median and p99, the autopilot's own planning included), the heap
// allocations of a steady frame, the start to the first frame, and an hour
// of play with its frame cost and resident memory at the first and the last
// minute.
//   BM_GameFrame            counters "median_us", "p99_us", "allocs/frame" (the autopilot's
//                           share apart as "autopilot allocs/frame"), counted after the first
//                           run (half an hour at most) as warm-up ("warm-up run s", in
//                           game seconds, and "warm-up cpu s"); with
//                           SPRINTLINE_TRACE_ALLOCATIONS=1 the counted frames' allocations
//                           are printed by call stack
//   BM_StartToFirstFrame    the engine, the profile, the scene and one frame
//   BM_AutopilotHour/60     "us/frame@1", "us/frame@60", "rss MB@1", "rss MB@60", "runs"
//                           (/5: five minutes)
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "scene/MainScene.h"
#include "support/AllocationCounter.h"
#include "support/ProcessStats.h"

namespace {

constexpr double kDt = 1.0 / 60;

using bench::rssMegabytes;
using bench::threadMicroseconds;

// Counts the heap allocations of the autopilot's own part of a frame.
struct Counted : host::FrameDriver {
    explicit Counted(host::FrameDriver& d) : inner(d) {}
    void beforeFrame(host::Engine& e, double& dt) override {
        const std::size_t a0 = bench::allocations();
        inner.beforeFrame(e, dt);
        allocs += bench::allocations() - a0;
    }
    host::FrameDriver& inner;
    std::size_t allocs = 0;
};

struct PilotedGame {
    explicit PilotedGame(std::uint64_t seed) {
        app::GameConfig c;
        c.seed = seed;
        engine = app::makeGame(c);
        engine->store().setInt("hd", 1);  // past the tutorial
        engine->addDriver(counted);
    }
    ~PilotedGame() { engine->removeDriver(counted); }
    void frame() { engine->frame(kDt); }
    // Frames until a run has gone on for `seconds`.
    void intoRun(double seconds) {
        for (int i = 0; i < 60 * 60 && !(pilot.inRun() && pilot.currentRun().seconds >= seconds); ++i) frame();
    }
    // Frames until the first run has ended or gone on for `seconds`.
    void throughFirstRun(double seconds) {
        for (int i = 0; i < 60 * 60 * 60 && pilot.finishedRuns().empty() &&
                        !(pilot.inRun() && pilot.currentRun().seconds >= seconds);
             ++i)
            frame();
    }
    app::Autopilot pilot;
    Counted counted{pilot};
    std::unique_ptr<host::Engine> engine;
};

void BM_GameFrame(benchmark::State& state) {
    PilotedGame g(3);
    // The first run to its end (half an hour at most): by then every kind of
    // stretch, pickup and wreck has been met, the pools have grown to what a
    // run needs and whatever is built once has been built.
    const double t0 = threadMicroseconds();
    g.throughFirstRun(30 * 60);
    const double warmSeconds = (threadMicroseconds() - t0) / 1e6;
    const bool ended = !g.pilot.finishedRuns().empty();
    const double warmRun = ended ? g.pilot.finishedRuns().front().seconds : g.pilot.currentRun().seconds;
    if (ended) g.intoRun(8);
    const char* trace = std::getenv("SPRINTLINE_TRACE_ALLOCATIONS");
    const bool tracing = trace && std::string(trace) == "1";
    std::vector<double> us;
    us.reserve(1 << 16);
    std::size_t allocs = 0, frames = 0;
    const std::size_t pilotBefore = g.counted.allocs;
    for (auto _ : state) {
        // Frames of a run only: a death and its offer are not a steady frame.
        if (!Playermuving::isplay) g.intoRun(3);
        const std::size_t a0 = bench::allocations();
        const double f0 = threadMicroseconds();
        bench::traceAllocations(tracing);
        g.frame();
        bench::traceAllocations(false);
        us.push_back(threadMicroseconds() - f0);
        allocs += bench::allocations() - a0;
        ++frames;
    }
    if (tracing) bench::printAllocationSites(stderr);
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / n;
    state.counters["autopilot allocs/frame"] = static_cast<double>(g.counted.allocs - pilotBefore) / n;
    state.counters["warm-up run s"] = warmRun;
    state.counters["warm-up cpu s"] = warmSeconds;
}
BENCHMARK(BM_GameFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::GameConfig c;
        c.loadMainScene = false;
        auto engine = app::makeGame(c);
        engine->loadScene(scene::kMainScene);
        engine->frame(kDt);
        benchmark::DoNotOptimize(engine.get());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutopilotHour(benchmark::State& state) {
    const long long minutes = state.range(0);
    for (auto _ : state) {
        PilotedGame g(5);
        double first = 0, last = 0, rssFirst = 0, rssLast = 0;
        for (long long m = 1; m <= minutes; ++m) {
            const double t0 = threadMicroseconds();
            for (int f = 0; f < 60 * 60; ++f) g.frame();
            const double perFrame = (threadMicroseconds() - t0) / (60 * 60);
            if (m == 1) first = perFrame, rssFirst = rssMegabytes();
            if (m == minutes) last = perFrame, rssLast = rssMegabytes();
        }
        state.counters["us/frame@1"] = first;
        state.counters["us/frame@" + std::to_string(minutes)] = last;
        state.counters["rss MB@1"] = rssFirst;
        state.counters["rss MB@" + std::to_string(minutes)] = rssLast;
        state.counters["runs"] = static_cast<double>(g.pilot.finishedRuns().size());
    }
}
BENCHMARK(BM_AutopilotHour)->Arg(60)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
