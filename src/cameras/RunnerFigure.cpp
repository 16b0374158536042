#include "cameras/RunnerFigure.h"

#include "platform/GameObject.h"
#include "runner/Playermuving.h"

host::vec3 runnerFigureCentre(const Playermuving& runner) {
    // The figure the player sees is the model, which stands apart from the
    // runner's body in the menu pose; its root is at the runner's feet level, 1 below the body.
    if (runner.playermodol) return runner.playermodol->transform().drawnPosition() + host::vec3(0, 1, 0);
    return runner.transform().drawnPosition();
}
