// The host's own cost: one frame of the loop, and task churn.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/AllocationCounter.h"

namespace {

// An update() that does next to nothing, so a frame's time is the loop's own cost of reaching each
// component.
struct Trivial : host::Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

// Starts `perFrame` tasks every frame; each waits one frame and ends.
struct Churner : host::Component {
    int perFrame = 0;
    long long finished = 0;
    // finished goes up only after the wait, so it counts tasks that were resumed and ran to their
    // end, not tasks merely started.
    host::Task oneFrame() {
        co_await host::wait::frame();
        ++finished;
    }
    void update() override {
        for (int i = 0; i < perFrame; ++i) startTask(oneFrame());
    }
};

constexpr double kDt = 1.0 / 60;

void BM_FrameOverhead(benchmark::State& state) {
    host::Engine engine;
    engine.log().echo = false;
    engine.registerScene("bench", [&](host::Scene& s) {
        for (int i = 0; i < state.range(0); ++i) s.createObject("object").addComponent<Trivial>();
    });
    engine.loadScene("bench");
    for (int i = 0; i < 10; ++i) engine.frame(kDt);  // starts done, buffers grown

    // Read after the warm-up frames, so building the scene and the first growth of buffers stay
    // out of the figure.
    const std::size_t before = bench::allocations();
    for (auto _ : state) engine.frame(kDt);
    // The division by the iterations is done here, so the counter takes no averaging flag; with
    // one it would be divided twice.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOverhead)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 2000 objects with a behaviour and a mesh each, of which only range(0) are
// active (the rest wait in pools, as pickups and track pieces do): a frame
// should cost what the active ones need, not what the scene holds.
void BM_FrameMostlyInactive(benchmark::State& state) {
    host::Engine engine;
    engine.log().echo = false;
    auto mesh = std::make_shared<host::Mesh>();
    // One triangle, shared by all the renderers below. The bounds are computed from the vertices,
    // so they come after them.
    mesh->vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    mesh->indices = {0, 1, 2};
    mesh->computeBounds();
    engine.registerScene("bench", [&](host::Scene& s) {
        s.createObject("camera").addComponent<host::Camera>();
        for (int i = 0; i < 2000; ++i) {
            host::GameObject& o = s.createObject("object");
            // Seven columns, x from -3 to 3, one unit further along z each time: object 9 stands
            // at x = -1, z = 9.
            o.transform().setPosition({float(i % 7) - 3, 0, float(i)});
            o.addComponent<Trivial>();
            o.addComponent<host::MeshRenderer>(mesh);
            // With an argument of 200, objects 0 to 199 are active and 1800 are not; with 2000
            // none is inactive, which gives the full cost to compare with.
            o.setActive(i < state.range(0));
        }
    });
    engine.loadScene("bench");
    for (int i = 0; i < 10; ++i) engine.frame(kDt);

    const std::size_t before = bench::allocations();
    for (auto _ : state) engine.frame(kDt);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameMostlyInactive)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TaskChurn(benchmark::State& state) {
    host::Engine engine;
    engine.log().echo = false;
    Churner* churner = nullptr;
    engine.registerScene("bench", [&](host::Scene& s) { churner = &s.createObject("churner").addComponent<Churner>(); });
    engine.loadScene("bench");
    // churner is null until the scene's builder has run, so this has to follow loadScene. Until it
    // is set, perFrame is 0 and no task starts.
    churner->perFrame = static_cast<int>(state.range(0));
    for (int i = 0; i < 10; ++i) engine.frame(kDt);  // the pool is warm

    const std::size_t before = bench::allocations();
    const std::size_t poolBefore = host::taskpool::heapAllocations();
    const long long finishedBefore = churner->finished;
    for (auto _ : state) engine.frame(kDt);
    // Tasks started in the timed frames: 500 iterations at 1000 a frame make 500000.
    const double tasks = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["allocs/task"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) / tasks);
    // A total rather than a share per task, so that even a single one shows; spread over hundreds
    // of thousands of tasks it would vanish.
    state.counters["pool heap frames"] =
        benchmark::Counter(static_cast<double>(host::taskpool::heapAllocations() - poolBefore));
    // kIsRate divides the count by the measured time. It uses tasks finished in the timed frames,
    // including those started by the last warm-up frame.
    state.counters["tasks/s"] =
        benchmark::Counter(static_cast<double>(churner->finished - finishedBefore), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TaskChurn)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
