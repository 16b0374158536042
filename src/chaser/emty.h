#pragma once
#include "platform/Engine.h"
#include "platform/animation/Animator.h"

/// The chaser.
class emty : public host::Component {
public:
    static inline host::Ref<emty> emtyplayer;
    static inline int die = 0;               ///< stumble counter; 2 is a catch
    static inline bool alowcallhere = false; ///< a stumble may call the chaser
    static inline bool isactac = false;      ///< closing in at run start

    host::Ref<host::Animator> amin;  ///< the chaser's own controller

    /// The chaser jumps and lands together with the runner.
    void jump();
    void ExitJump();
};
