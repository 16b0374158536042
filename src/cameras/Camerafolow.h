#pragma once
#include "platform/Engine.h"

/// The camera body.
class Camerafolow : public host::Component {
public:
    static inline host::Ref<Camerafolow> camfolowplayer;
    static inline float speed = 1.5f;  ///< turn rate toward the look-at target

    /// How often each effect has been asked for; the moves join with the camera rig.
    struct Calls {
        int Effect = 0;
        int dowcamwenFly = 0;
        int Intanceectff = 0;
    };
    Calls calls;

    void start() override { camfolowplayer = this; }

    host::Task Effect();        ///< a short shake on a hard hit
    host::Task dowcamwenFly();  ///< drops the view as a flight starts
    void Intanceectff();        ///< an effect in front of the lens
};
