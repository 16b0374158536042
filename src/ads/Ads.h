#pragma once
#include "platform/Engine.h"

/// Talks to the advertising package once, before its first frame: initialise,
/// then a full-width banner at the top of the screen.
class Ads : public host::Component {
public:
    void start() override;
};
