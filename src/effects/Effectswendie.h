#pragma once
#include "platform/Engine.h"

/// A short-lived effect: its object removes itself half a second after it
/// starts, so whoever places one never has to clean up after it.
class Effectswendie : public host::Component {
public:
    static constexpr float lifetime = 0.5f;  ///< seconds of scaled time
    void start() override;
};
