/*
 * Copies the target's y and z each frame, but only during a run and while taget is set.
 */
#include "runner/checkposisonplayer.h"

#include "runner/Playermuving.h"

void checkposisonplayer::update() {
    if (!Playermuving::isplay || !taget) return;
    const host::vec3 t = taget->transform().position();
    transform().setPosition(host::vec3(transform().position().x, t.y, t.z));
}
