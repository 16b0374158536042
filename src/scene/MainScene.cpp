#include "scene/MainScene.h"

#include "platform/Engine.h"

namespace scene {

void registerScenes(host::Engine& engine) {
    engine.registerScene(kMainScene, [](host::Scene& s) {
        // Each area of the game adds its objects here, in the order they must be created.
        (void)s;
    });
}

} // namespace scene
