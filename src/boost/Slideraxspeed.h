#pragma once
#include "platform/Engine.h"

/// The max-speed meter and its dash.
class Slideraxspeed : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Slideraxspeed>> instance;
    static inline host::ClassValue<bool> IntheuseingItem{false};  ///< a dash is running (false on start)

    float value = 0;  ///< the meter's charge, 0 to 1

    void start() override { instance = this; }
    /// A coin charges the meter; its flying icon and chime join with the HUD.
    void Getvalue() { value += 0.005f; }
    /// A lost run empties the meter and stops a dash at its next step.
    void Getfalse() {
        value = 0;
        IntheuseingItem = false;
    }
};
