/*
 * Follows the runner along the track while x stays at offset.x; without a runner the object stays
 * put.
 */
#include "boost/TrackFollower.h"

#include "runner/Playermuving.h"

void TrackFollower::follow() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) return;
    const host::vec3 at = runner->position();
    transform().setPosition(host::vec3(0, followHeight ? at.y : 0, at.z) + offset);
}
