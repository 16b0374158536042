#pragma once
#include "platform/Engine.h"

/// The max-speed meter and its dash.
class Slideraxspeed : public host::Component {
public:
    static inline host::Ref<Slideraxspeed> instance;
    static inline bool IntheuseingItem = false;  ///< a dash is running (false on start)
};
