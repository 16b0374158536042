/*
 * Builds an engine in order of need: the store comes first because the bindings load from it, and
 * the scenes are registered before the main one is loaded by name.
 */
#include "app/Game.h"

#include <stdexcept>

#include "app/CoreProbes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SqliteStore.h"
#include "scene/MainScene.h"

namespace app {

std::unique_ptr<host::Engine> makeGame(const GameConfig& config) {
    auto engine = std::make_unique<host::Engine>(config.seed);
    if (config.profilePath.empty()) {
        engine->setStore(host::SqliteStore::memory());
    } else {
        std::string error, message;
        auto store = host::SqliteStore::open(config.profilePath, error, message);
        // Throwing here also frees the half-built engine, since the unique_ptr owns it. A message,
        // by contrast, can accompany a successful open and is only logged.
        if (!store) throw std::runtime_error(error);
        if (!message.empty()) host::log(message);
        engine->setStore(std::move(store));
    }
    {
        host::Engine::Scope scope(*engine);  // the load's log lines go to this engine
        engine->bindings().load(engine->store());
    }
    engine->setPhysics(host::makePhysicsWorld());
    registerCoreProbes(*engine);
    scene::registerScenes(*engine);
    if (config.loadMainScene) engine->loadScene(scene::kMainScene);
    return engine;
}

} // namespace app
