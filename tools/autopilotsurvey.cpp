// The autopilot over many seeded runs, revives off: one JSON line per run
// (its figures and the seed), then the mean, median and shortest survival,
// what the search cost per planned frame (on average, in the 99th percentile
// frame and the largest: the frames that could hitch), every cause of death
// and every stretch a dash or a hoverboard got it past.
//   autopilotsurvey [FIRST_SEED [LAST_SEED]]   (default 1 100)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"


int main(int argc, char** argv) {
    const long first = argc > 1 ? std::atol(argv[1]) : 1;
    const long last = argc > 2 ? std::atol(argv[2]) : 100;
    constexpr double kDt = 1.0 / 60, kLongest = 30 * 60;
    std::vector<double> seconds;
    std::map<std::string, int> causes, escapes;
    std::uint64_t states = 0, planned = 0;
    std::map<std::uint64_t, std::uint64_t> perFrame;  // planned frames by the hundreds of states searched in them
    // The place varies; the kind of hit is what repeats.
    auto kind = [](const std::string& cause) { return cause.substr(0, cause.find(" in the ")); };
    for (long seed = first; seed <= last; ++seed) {
        app::GameConfig config;
        config.seed = static_cast<std::uint64_t>(seed);
        auto engine = app::makeGame(config);
        engine->store().setInt("hd", 1);  // past the tutorial
        app::Autopilot::Settings settings;
        settings.revive = false;
        app::Autopilot pilot(settings);
        engine->addDriver(pilot);
        while (pilot.finishedRuns().empty() && engine->time().unscaledTime() < kLongest) {
            const std::uint64_t s0 = pilot.statesSearched(), f0 = pilot.framesPlanned();
            engine->frame(kDt);
            if (pilot.framesPlanned() != f0) ++perFrame[(pilot.statesSearched() - s0) / 100];
        }
        engine->removeDriver(pilot);
        states += pilot.statesSearched();
        planned += pilot.framesPlanned();
        const app::Autopilot::RunFigures run = pilot.finishedRuns().empty() ? pilot.currentRun() : pilot.finishedRuns()[0];
        std::cout << "{\"seed\": " << seed << ", " << run.json().substr(1) << std::endl;
        seconds.push_back(run.seconds);
        for (const auto& d : run.deaths) ++causes[kind(d.cause)];
        for (const auto& d : run.escapes) ++escapes[kind(d.cause)];
    }
    double total = 0;
    for (double s : seconds) total += s;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    const double median = n == 0 ? 0 : n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    std::printf("{\"runs\": %zu, \"mean_seconds\": %.1f, \"median_seconds\": %.1f, \"min_seconds\": %.1f}\n", n,
                n ? total / static_cast<double>(n) : 0.0, median, n ? seconds.front() : 0.0);
    // What the planner's search cost, in a figure that does not depend on the machine.
    std::uint64_t p99 = 0, below = 0;
    for (const auto& [hundreds, frames] : perFrame) {
        p99 = hundreds;
        below += frames;
        if (below * 100 >= planned * 99) break;
    }
    std::printf("{\"states_per_planned_frame\": %.0f, \"p99\": %llu, \"max\": %llu}\n",
                planned ? static_cast<double>(states) / static_cast<double>(planned) : 0.0,
                static_cast<unsigned long long>(p99 * 100 + 99),
                static_cast<unsigned long long>(perFrame.empty() ? 0 : perFrame.rbegin()->first * 100 + 99));
    for (const auto& [cause, count] : causes) std::printf("%4d  %s\n", count, cause.c_str());
    if (!escapes.empty()) std::printf("escaped:\n");
    for (const auto& [cause, count] : escapes) std::printf("%4d  %s\n", count, cause.c_str());
    return 0;
}
