// The soak: the autopilot plays two simulated hours on a real profile file,
// reviving with its keys and playing again after every run. `make soak` runs
// it under AddressSanitizer, LeakSanitizer and UBSan, which end it on the
// first report.
//   soak [MINUTES]   (default 120)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autopilot.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    const long minutes = argc > 1 ? std::atol(argv[1]) : 120;
    // Thirty frames a second: the physics still steps every 0.02 s of game time.
    constexpr double kDt = 1.0 / 30;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sprintline-soak-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int rc = 0;
    {
        app::GameConfig config;
        config.seed = 11;
        config.profilePath = (dir / "profile.sqlite").string();
        auto engine = app::makeGame(config);
        engine->store().setInt("hd", 1);
        app::Autopilot pilot;
        engine->addDriver(pilot);
        const long long perMinute = 60 * 30;
        for (long m = 1; m <= minutes; ++m) {
            for (long long f = 0; f < perMinute; ++f) engine->frame(kDt);
            if (m % 10 == 0 && m != minutes)
                std::fprintf(stderr, "soak: %ld of %ld minutes, %zu runs, %d coins stored\n", m, minutes,
                             pilot.finishedRuns().size(), engine->store().getInt("coin"));
        }
        engine->removeDriver(pilot);
        // A finished run ends at its last death; every other death was revived.
        std::size_t deaths = 0, revives = 0;
        for (const auto& run : pilot.finishedRuns()) {
            deaths += run.deaths.size();
            if (!run.deaths.empty()) revives += run.deaths.size() - 1;
        }
        if (pilot.inRun()) {
            deaths += pilot.currentRun().deaths.size();
            revives += pilot.currentRun().deaths.size();
        }
        std::fprintf(stderr, "soak: %ld minutes played: %zu runs finished%s, %zu deaths, %zu revives, %d coins stored\n",
                     minutes, pilot.finishedRuns().size(), pilot.inRun() ? " and one still going" : "", deaths, revives,
                     engine->store().getInt("coin"));
        if (pilot.finishedRuns().empty() && !pilot.inRun()) {
            std::fprintf(stderr, "soak: the autopilot never played\n");
            rc = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
