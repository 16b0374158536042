#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

/// The game's title, built from pieces (the children of `load`) that rise one
/// after another, hold, and slide away; the title's exit clip then calls `off`.
class openitrotxt : public host::Component {
public:
    host::Ref<host::GameObject> load;           ///< parent of the pieces, in their order
    std::vector<host::Ref<host::GameObject>> text;  ///< the pieces, collected on start
    host::Ref<host::Animator> amin;             ///< the title's own; "exir" starts its exit
    int x = 0;  ///< pieces whose rise has started; never reset, so the title runs once

    void start() override;
    /// Starts the title: one piece rises every 0.05 s.
    void startopen();
    /// Switches the title off; its exit clip calls it at its end.
    void off();

    /// Screen pixels a piece rises each step, and how high it rises at most:
    /// to four tenths of the screen height.
    static constexpr float riseStep = 15;
    static constexpr int riseSteps = 100;
    static float riseTop();

private:
    host::Task open();
    host::Task rise(host::Ref<host::GameObject> piece);
    host::Task exit();
    host::Task slide(host::Ref<host::GameObject> piece);
};
