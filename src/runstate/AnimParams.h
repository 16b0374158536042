#pragma once
// The controller parameters the game sets and reads, numbered once at start
// so that no call looks a name up. The runner and the chaser share the
// names they have in common.
#include "platform/animation/Animator.h"

namespace anim {
inline const host::ParamId play{"play"}, again{"again"}, die{"die"}, jump{"jump"}, down{"down"}, nam{"nam"},
    downhavevan{"downhavevan"}, touchship{"touchship"}, cash{"cash"}, cut{"cut"}, rungiay{"rungiay"}, van{"van"},
    bay{"bay"}, flylong{"flylong"}, maxspeed{"maxspeed"}, moving{"moving"}, value{"value"}, box{"box"}, open{"open"},
    close{"close"}, clic{"clic"}, exir{"exir"}, delay{"delay"};
} // namespace anim
