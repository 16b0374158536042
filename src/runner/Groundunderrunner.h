#pragma once
#include "platform/Engine.h"
#include "runner/Playermuving.h"

/// Keeps the ground box centred under the runner along z, so a box of a few
/// hundred units serves the whole endless track (the physics keeps exact
/// contacts only on boxes of moderate size).
class Groundunderrunner : public host::Component {
public:
    /// Before every physics step: a static collider takes its new place at the next step.
    void fixedUpdate() override {
        Playermuving* p = Playermuving::player.get();
        if (!p) return;
        host::vec3 at = transform().position();
        at.z = p->position().z;
        transform().setPosition(at);
    }
};
