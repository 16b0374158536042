#pragma once
#include "platform/Engine.h"

/// The camera body.
class Camerafolow : public host::Component {
public:
    static inline host::Ref<Camerafolow> camfolowplayer;
    static inline float speed = 1.5f;  ///< turn rate toward the look-at target
};
