// The autopilot over many seeded runs, revives off: one JSON line per run
// (its figures and the seed), then the mean survival and every cause of death.
//   autopilotsurvey [FIRST_SEED [LAST_SEED]]   (default 1 100)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "app/Autopilot.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    const long first = argc > 1 ? std::atol(argv[1]) : 1;
    const long last = argc > 2 ? std::atol(argv[2]) : 100;
    constexpr double kDt = 1.0 / 60, kLongest = 30 * 60;
    double total = 0;
    int runs = 0;
    std::map<std::string, int> causes;
    for (long seed = first; seed <= last; ++seed) {
        app::GameConfig config;
        config.seed = static_cast<std::uint64_t>(seed);
        auto engine = app::makeGame(config);
        engine->store().setInt("hd", 1);  // past the tutorial
        app::Autopilot::Settings settings;
        settings.revive = false;
        app::Autopilot pilot(settings);
        engine->addDriver(pilot);
        while (pilot.finishedRuns().empty() && engine->time().unscaledTime() < kLongest) engine->frame(kDt);
        engine->removeDriver(pilot);
        const app::Autopilot::RunFigures run = pilot.finishedRuns().empty() ? pilot.currentRun() : pilot.finishedRuns()[0];
        std::cout << "{\"seed\": " << seed << ", " << run.json().substr(1) << std::endl;
        total += run.seconds;
        ++runs;
        for (const auto& d : run.deaths) {
            // The place varies; the kind of hit is what repeats.
            const std::string kind = d.cause.substr(0, d.cause.find(" in the "));
            ++causes[kind];
        }
    }
    std::printf("{\"runs\": %d, \"mean_seconds\": %.1f}\n", runs, runs ? total / runs : 0.0);
    for (const auto& [cause, n] : causes) std::printf("%4d  %s\n", n, cause.c_str());
    return 0;
}
