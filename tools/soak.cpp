// The soak: the autopilot plays two simulated hours on a real profile file,
// reviving with its keys and playing again after every run. `make soak` runs
// it under AddressSanitizer, LeakSanitizer and UBSan, which end it on the
// first report. A game that stops running for ten minutes ends it too: the
// hours would check nothing but a menu.
//   soak [MINUTES]   (default 120)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "support/ProcessStats.h"

namespace {

struct Tally {
    std::size_t runs = 0, deaths = 0, revives = 0;
    double distance = 0;
};

// A finished run ends at its last death; every other death was revived.
Tally tally(const app::Autopilot& pilot) {
    Tally t;
    t.runs = pilot.finishedRuns().size();
    for (const auto& run : pilot.finishedRuns()) {
        t.deaths += run.deaths.size();
        if (!run.deaths.empty()) t.revives += run.deaths.size() - 1;
        t.distance += run.distance;
    }
    if (pilot.inRun()) {
        t.deaths += pilot.currentRun().deaths.size();
        t.revives += pilot.currentRun().deaths.size();
        t.distance += pilot.currentRun().distance;
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const long minutes = argc > 1 ? std::atol(argv[1]) : 120;
    // Twenty frames a second: the physics still steps every 0.02 s of game time,
    // and the autopilot, which plans anew each frame and is most of one, takes
    // a third less of the soak's time than at thirty.
    constexpr int kFps = 20;
    constexpr double kDt = 1.0 / kFps;
    constexpr long kStuckMinutes = 10;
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
        const long long perMinute = 60 * kFps;
        double lastDistance = 0;
        long lastMoved = 0;
        long played = 0;
        for (long m = 1; m <= minutes; ++m) {
            for (long long f = 0; f < perMinute; ++f) engine->frame(kDt);
            played = m;
            const Tally t = tally(pilot);
            if (t.distance > lastDistance) {
                lastDistance = t.distance;
                lastMoved = m;
            } else if (m - lastMoved >= kStuckMinutes) {
                std::fprintf(stderr, "soak: the runner has not moved since minute %ld: the game is stuck off the track\n",
                             lastMoved);
                rc = 1;
                break;
            }
            if (m % 10 == 0 && m != minutes)
                std::fprintf(stderr, "soak: %ld of %ld minutes, %zu runs, %d coins stored, %.0f MB resident\n", m,
                             minutes, t.runs, engine->store().getInt("coin"), bench::rssMegabytes());
        }
        engine->removeDriver(pilot);
        const Tally t = tally(pilot);
        std::fprintf(stderr,
                     "soak: %ld minutes played: %zu runs finished%s, %zu deaths, %zu revives, %d coins stored, "
                     "%.0f MB resident\n",
                     played, t.runs, pilot.inRun() ? " and one still going" : "", t.deaths, t.revives,
                     engine->store().getInt("coin"), bench::rssMegabytes());
        if (t.runs == 0 && !pilot.inRun()) {
            std::fprintf(stderr, "soak: the autopilot never played\n");
            rc = 1;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return rc;
}
