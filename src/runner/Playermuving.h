#pragma once
#include "platform/Engine.h"

/// The runner.
class Playermuving : public host::Component {
public:
    static inline host::Ref<Playermuving> player;  ///< set on start
    static inline bool isplay = false;             ///< a run is in progress
    static inline float speedmuving = 15;          ///< forward speed, units per scaled second
};
