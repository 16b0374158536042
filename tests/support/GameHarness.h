#pragma once
// The real game on the headless host, for tests: in-memory profile, fixed
// frame time, seeded random draws.
#include <memory>

#include "app/Game.h"
#include "boost/goodCPU.h"
#include "platform/Engine.h"
#include "runner/Playermuving.h"

struct GameHarness {
    explicit GameHarness(std::uint64_t seed = 1, bool loadMainScene = true) {
        app::GameConfig c;
        c.seed = seed;
        c.loadMainScene = loadMainScene;
        engine = app::makeGame(c);
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    /// Runs frames until `done` holds or `seconds` of unscaled time pass; true if it held.
    template <class F> bool until(F done, double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds; t += dt) {
            if (done()) return true;
            engine->frame(dt);
        }
        return done();
    }
    /// Where a run started by hand leaves the runner.
    enum class From {
        Track,      ///< put on the track with its model turned to run, as the run camera's start does
        WhereItIs,  ///< left where the test put it
    };
    /// Starts a run by hand at `speed`.
    void startRun(float speed = 15, From from = From::Track) {
        if (from == From::Track && Playermuving::player) Playermuving::player->intheplaysceenmain();
        // As the flow's start does: the activation window switches on what it meets.
        if (goodCPU* window = goodCPU::intance.get()) window->GetStartrotay(true);
        Playermuving::isplay = true;
        Playermuving::speedmuving = speed;
    }
    host::Scene& scene() { return engine->scene(); }
    std::unique_ptr<host::Engine> engine;
};
