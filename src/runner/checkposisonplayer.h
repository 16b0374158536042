#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// Keeps its object level with the runner during a run: takes the target's
/// height and forward position, keeps its own x.
class checkposisonplayer : public host::Component {
public:
    host::Ref<host::GameObject> taget;

    void update() override;
};
