/*
 * Puts the marker straight under the runner at one of two fixed heights, switching without easing
 * between them.
 */
#include "cameras/shader.h"

#include "runner/Playermuving.h"

void shader::lateUpdate() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner || !playertaget) return;
    const host::vec3 p = playertaget->transform().drawnPosition();
    transform().setPosition(host::vec3(p.x, runner->position().y > roofRunnerY ? roofY : groundY, p.z));
}
