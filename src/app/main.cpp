// sprintline: the game, or the headless host running a scenario script.
#include <iostream>
#include <memory>

#include "app/AttractMode.h"
#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/Icon.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/ScenarioRunner.h"
#include "platform/backends/audio/OpenAlOutput.h"
#include "platform/backends/services/CurlConnectivity.h"
#include "platform/backends/services/XdgLinks.h"
#include "platform/store/SqliteStore.h"
#include "runstate/managerdata.h"
#include "scene/MainScene.h"

#ifdef SPRINTLINE_HAS_WINDOW
#include <chrono>

#include "platform/backends/ProgramCache.h"
#include "platform/backends/WindowApp.h"
#endif

namespace {

#ifdef SPRINTLINE_HAS_WINDOW
// Taken before main() runs: the start of the time to the first frame.
const auto gStarted = std::chrono::steady_clock::now();
#endif

// What a run with no script and no window plays: the loading screen, then the menu.
constexpr const char* kDemoScript =
    "frames 1\n"
    "snapshot start\n"
    "wait 6\n"
    "snapshot menu\n";

std::string profilePath(const app::Options& o) {
    if (o.profile == ":memory:") return {};  // makeGame keeps an empty path in memory
    return o.profile.empty() ? host::SqliteStore::defaultPath() : o.profile;
}

} // namespace

int main(int argc, char** argv) {
    app::Options o;
    std::string error;
    if (!app::parseOptions(argc, argv, o, error)) {
        std::cerr << "sprintline: " << error << "\n(sprintline --help lists the options)\n";
        return app::kExitUsage;
    }
    if (o.help) {
        std::cout << app::usage();
        return app::kExitOk;
    }
    if (o.version) {
        std::cout << "sprintline " << app::version() << '\n';
        return app::kExitOk;
    }
    if (!o.writeIcon.empty()) {
        std::string why;
        if (!app::writeIcons(o.writeIcon, why)) {
            std::cerr << "sprintline: " << why << '\n';
            return app::kExitCannotStart;
        }
        return app::kExitOk;
    }

    // A broken script is reported before the profile is even opened.
    app::Script script;
    if (!o.script.empty())
        if (int rc = app::readScript(o.script, script, std::cerr); rc != app::kExitOk) return rc;

    // A replay starts as its recording did: its seed, its screen, a copy of its profile.
    app::Replayer replay;
    if (!o.replay.empty()) {
        std::string why;
        if (!replay.load(o.replay, why)) {
            std::cerr << "sprintline: " << why << '\n';
            return app::kExitCannotStart;
        }
        o.seed = replay.start().seed;
        o.profile = ":memory:";
        o.width = replay.start().width;
        o.height = replay.start().height;
        o.windowGiven = true;
        o.dt = replay.start().dt;
    }

    app::GameConfig config;
    config.seed = o.seed;
    config.profilePath = profilePath(o);
    config.loadMainScene = false;
    std::unique_ptr<host::Engine> engine;
    try {
        engine = app::makeGame(config);
    } catch (const std::exception& e) {
        std::cerr << "sprintline: " << e.what() << '\n';
        return app::kExitCannotStart;
    }
    if (o.connectivityAddress) {
        host::Store& store = engine->store();
        if (o.connectivityAddress->empty()) store.deleteKey(managerdata::kConnectivityAddress);
        else store.setString(managerdata::kConnectivityAddress, *o.connectivityAddress);
        store.flush();
        std::cout << (o.connectivityAddress->empty() ? "connectivity address removed: the game sends nothing anywhere\n"
                                                     : "connectivity address set to " + *o.connectivityAddress + "\n");
        return app::kExitOk;
    }
    // The online check asks the network only once the player has set its
    // address; links open in the browser, except under a script, which records
    // them. A replay does neither: the network would not answer as it did.
    if (o.replay.empty()) {
        std::string why;
        if (auto net = backends::makeCurlConnectivity(why)) engine->services().setConnectivity(std::move(net));
        else host::log("connectivity: " + why + "; the game counts as offline");
        if (o.script.empty()) engine->services().setLinks(std::make_unique<backends::XdgLinks>());
    }
    engine->input().screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    if (!o.replay.empty()) {
        app::fillProfile(engine->store(), replay.start());
        engine->addDriver(replay);
    }
    app::Recorder recorder;
    if (!o.record.empty()) {
        app::ReplayStart start;
        start.version = app::version();
        start.seed = o.seed;
        start.dt = o.dt;
        start.width = o.width;
        start.height = o.height;
        start.autopilot = o.autopilot;
        std::string why;
        if (!recorder.open(o.record, start, engine->store(), why)) {
            std::cerr << "sprintline: " << why << '\n';
            return app::kExitCannotStart;
        }
        engine->setRecorder(&recorder);
    }
    // Whatever way the run ends: the recording gets its final state, a replay
    // is checked against it.
    auto finish = [&](int rc) {
        if (!o.record.empty()) {
            engine->setRecorder(nullptr);
            std::string why;
            if (!recorder.finish(*engine, why)) {
                std::cerr << "sprintline: " << why << '\n';
                if (rc == app::kExitOk) rc = app::kExitCannotStart;
            }
        }
        if (!o.replay.empty()) {
            engine->removeDriver(replay);
            const std::string now = app::replayState(*engine);
            if (!replay.done()) {
                std::cerr << "sprintline: the replay stopped after " << engine->time().frameCount() << " of "
                          << replay.frames() << " frames\n";
                if (rc == app::kExitOk) rc = app::kExitReplayDiffers;
            } else if (now != replay.finalState()) {
                std::cerr << "sprintline: the replay ended in another state than the recording\n  recorded: "
                          << replay.finalState() << "\n  replayed: " << now << '\n';
                if (rc == app::kExitOk) rc = app::kExitReplayDiffers;
            } else {
                std::cout << "replay: " << replay.frames() << " frames, the same final state as the recording\n";
            }
        }
        return rc;
    };
    if (app::wantsAudioDevice(o)) {
        backends::OpenAlSettings sound;
        // A headless run would race ahead of the sound it makes.
        sound.paced = o.headless;
        std::string why;
        if (auto out = backends::openOpenAl(sound, why)) engine->audio().setOutput(std::move(out));
        else host::log("sound: " + why + "; the game plays without sound");
    }
    engine->audio().setMuted(o.mute);
    engine->loadScene(scene::kMainScene);

    app::Autopilot pilot;
    auto printRun = [](const app::Autopilot::RunFigures& f, void*) { std::cout << f.json() << std::endl; };
    if (o.autopilot && o.script.empty()) {
        pilot.onRunFinished = printRun;
        engine->addDriver(pilot);
    }

    // A window left alone on the menu shows what the game is like.
    app::AttractMode attract;
    if (o.script.empty() && !o.headless && !o.autopilot && o.replay.empty()) engine->addDriver(attract);

    if (o.script.empty() && !o.headless) {
#ifdef SPRINTLINE_HAS_WINDOW
        backends::WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.fullscreen = o.fullscreen;
        w.rememberPlacement = true;
        w.sizeGiven = o.windowGiven;
        w.fullscreenGiven = o.fullscreen;
        w.screenshot = o.screenshot;
        w.after = o.after;
        w.stats = o.stats;
        w.programCache = backends::ProgramCache::defaultFolder();
        w.iconSize = 64;
        w.icon = app::drawIcon(w.iconSize);
        w.started = gStarted;
        return finish(backends::runWindow(*engine, w));
#else
        std::cout << "sprintline: this build has no window; running a short headless scenario instead\n";
#endif
    }
    if (!o.replay.empty()) {
        while (!replay.done()) engine->frame(o.dt);
        return finish(app::kExitOk);
    }
    if (o.script.empty() && o.autopilot) {
        // One run from the menu to its tally, or as much game time as asked for.
        const double limit = o.after >= 0 ? o.after : 4 * 3600.0;
        while (pilot.finishedRuns().empty() && engine->time().unscaledTime() < limit && !engine->quitRequested())
            engine->frame(o.dt);
        if (pilot.finishedRuns().empty() && pilot.inRun()) std::cout << pilot.currentRun().json() << std::endl;
        engine->removeDriver(pilot);
        return finish(app::kExitOk);
    }
    if (o.script.empty()) {
        app::ScriptError bad;
        app::parseScript(kDemoScript, script, bad);
    }
    app::RunnerSettings settings;
    settings.dt = o.dt;
    if (o.autopilot) settings.autopilot = &pilot;
    return finish(app::runScript(*engine, script, settings, std::cout, std::cerr));
}
