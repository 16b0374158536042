#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The marker under the runner (drawn as its blob shadow): on the ground, or
/// on the train roofs while the runner is up there.
class shader : public host::Component {
public:
    host::Ref<host::GameObject> playertaget;  ///< the runner, whose x and z the marker takes

    /// Above this runner height the marker is on the roofs.
    static constexpr float roofRunnerY = 4;
    static constexpr float roofY = 3;
    static constexpr float groundY = -0.15f;

    void lateUpdate() override;
};
