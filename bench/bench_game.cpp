// The real scene, headless, over long runs: frame cost and memory at the
// first and at the last simulated minute, and heap allocations per frame.
//   flight: the runner high above the track with gravity off, where nothing
//           reaches it, while the track is laid ahead for the whole hour
//   play:   a bot on the track changing lane, jumping and rolling at random,
//           playing again after every lost run
// The figures are counters of one iteration: "us/frame@1", "us/frame@60"
// (processor time of the game's thread, bot included),
// "rss MB@1", "rss MB@60" and "allocs/frame" (over the last minute).
// --benchmark_filter=.../5 runs five minutes instead of sixty. Bullet's own
// allocations are counted too. With SPRINTLINE_TRACE_ALLOCATIONS=1 the call
// stacks of the last minute's allocations are printed, most frequent first.
// The game speeds up during a run (time scale and runner speed, for the first
// dozen minutes of a flight): "time scale@1" and "time scale@60" say how much
// game time a frame of each minute holds, and over 20 minutes or more
// "us/frame first 10 at top speed" (from "top speed from minute" on) and
// "us/frame last 10" compare ten minutes at the same game speed.
// Under callgrind each simulated minute is dumped on its own ("minute 1",
// "minute 2", ...), start-up left out: instruction counts per minute, which
// the machine's load does not move:
//   valgrind --tool=callgrind build/release/bench_game --benchmark_filter=BM_LongFlight/60
//   grep -H totals: callgrind.out.*
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <time.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "platform/Engine.h"
#include "scene/MainScene.h"
#include "support/AllocationCounter.h"
#include "support/ProcessStats.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr long long kFramesPerMinute = 60 * 60;

using bench::rssMegabytes;
using bench::threadMicroseconds;

// Runs a few lines of the scenario language; false when one fails.
bool run(host::Engine& engine, const std::string& text) {
    app::Script script;
    app::ScriptError error;
    if (!app::parseScript(text, script, error)) return false;
    std::ostringstream out, err;
    return app::runScript(engine, script, {}, out, err) == 0;
}

const char* kStart =
    "store int hd 1\n"  // no tutorial
    "until ui.active[0] == panelmain timeout 6\n"
    "key enter\n"
    "until run.isplay == true timeout 2\n"
    "until camera.isfolowwenstartnew == true timeout 2\n";

const char* kFlight =
    "set runner.gravity false\n"
    "teleport 0 12 3\n";

// Plays like an absent-minded player: a move now and then, and once a run is
// over lets the revive offer go, leaves a new best, closes a mystery box and
// plays again.
class Bot {
public:
    explicit Bot(host::Engine& e) : e_(e) {}
    void frame() {
        ++frame_;
        host::Input& in = e_.input();
        if (held_) {
            in.keyUp(*held_);
            held_.reset();
        }
        if (frame_ % 30 == 0 && !e_.probes().get("run.isplay").asBool()) {
            static const struct { const char* panel; const char* answer; } kAfterRun[] = {
                {"panelseleckey", "key escape\n"},
                {"newcoinmaxmung", "key escape\n"},
                {"panelbox", "tapui tabtoclosebox\n"},
                {"panellost", "tapui playAgain\n"},
            };
            const host::Json active = e_.probes().get("ui.active");
            for (const auto& a : kAfterRun)
                for (const host::Json& name : active.asArray())
                    if (name.asString() == a.panel) {
                        run(e_, a.answer);
                        return;
                    }
        }
        if (frame_ % 37 == 0) {
            static constexpr host::Key moves[] = {host::Key::Left, host::Key::Right, host::Key::Up, host::Key::Down,
                                                  host::Key::Right, host::Key::Left};
            held_ = moves[(frame_ / 37) % std::size(moves)];
            in.keyDown(*held_);
        }
    }

private:
    host::Engine& e_;
    long long frame_ = 0;
    std::optional<host::Key> held_;
};

void longRun(benchmark::State& state, bool flight) {
    const long long minutes = state.range(0);
    btAlignedAllocSetCustom(bench::countedAlloc, bench::countedFree);
    const char* trace = std::getenv("SPRINTLINE_TRACE_ALLOCATIONS");
    const bool tracing = trace && std::string(trace) == "1";
    for (auto _ : state) {
        app::GameConfig config;
        auto engine = app::makeGame(config);
        engine->log().echo = false;
        if (!run(*engine, kStart) || (flight && !run(*engine, kFlight))) {
            state.SkipWithError("the run did not start");
            return;
        }
        Bot bot(*engine);
        double firstUs = 0, lastUs = 0, firstRss = 0, lastRss = 0, allocs = 0, firstScale = 0, lastScale = 0;
        std::vector<double> usByMinute, scaleByMinute;
        usByMinute.reserve(static_cast<std::size_t>(minutes));
        scaleByMinute.reserve(static_cast<std::size_t>(minutes));
        CALLGRIND_ZERO_STATS;
        for (long long m = 1; m <= minutes; ++m) {
            const std::size_t allocsBefore = bench::allocations();
            const double t0 = threadMicroseconds();
            std::size_t botAllocations = 0;
            const bool lastMinute = m == minutes && tracing;
            bench::traceAllocations(lastMinute);
            for (long long f = 0; f < kFramesPerMinute; ++f) {
                if (!flight) {
                    // What the bot itself allocates is not the game's.
                    bench::traceAllocations(false);
                    const std::size_t before = bench::allocations();
                    bot.frame();
                    botAllocations += bench::allocations() - before;
                    bench::traceAllocations(lastMinute);
                }
                engine->frame(kDt);
            }
            bench::traceAllocations(false);
            CALLGRIND_DUMP_STATS_AT(("minute " + std::to_string(m)).c_str());
            if (lastMinute) bench::printAllocationSites(stderr);
            const double us = (threadMicroseconds() - t0) / static_cast<double>(kFramesPerMinute);
            if (m == 1) {
                firstUs = us;
                firstRss = rssMegabytes();
                firstScale = engine->time().timeScale();
            }
            lastUs = us;
            usByMinute.push_back(us);
            scaleByMinute.push_back(engine->time().timeScale());
            lastRss = rssMegabytes();
            lastScale = engine->time().timeScale();
            allocs = static_cast<double>(bench::allocations() - allocsBefore - botAllocations) / static_cast<double>(kFramesPerMinute);
        }
        state.counters["us/frame@1"] = firstUs;
        state.counters["us/frame@" + std::to_string(minutes)] = lastUs;
        state.counters["rss MB@1"] = firstRss;
        state.counters["rss MB@" + std::to_string(minutes)] = lastRss;
        state.counters["allocs/frame"] = allocs;
        state.counters["time scale@1"] = firstScale;
        state.counters["time scale@" + std::to_string(minutes)] = lastScale;
        // Minute against minute the cost follows the patterns in view; ten
        // minutes at the final game speed against the last ten say whether it
        // grows with the run's length.
        if (minutes >= 20) {
            std::size_t top = 0;
            while (top + 1 < scaleByMinute.size() && scaleByMinute[top] != lastScale) ++top;
            auto mean = [&](std::size_t from) {
                double sum = 0;
                for (std::size_t i = from; i < from + 10; ++i) sum += usByMinute[i];
                return sum / 10;
            };
            const std::size_t last10 = usByMinute.size() - 10;
            state.counters["top speed from minute"] = static_cast<double>(top + 1);
            state.counters["us/frame first 10 at top speed"] = mean(std::min(top, last10));
            state.counters["us/frame last 10"] = mean(last10);
        }
    }
}

void BM_LongFlight(benchmark::State& state) { longRun(state, true); }
void BM_LongPlay(benchmark::State& state) { longRun(state, false); }
BENCHMARK(BM_LongFlight)->Arg(60)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongPlay)->Arg(60)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
