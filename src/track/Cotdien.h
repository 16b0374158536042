#pragma once
#include "platform/Engine.h"

/// The power pole's lamp: hidden at 0.5 s, shown at 1 s, and so on.
class Cotdien : public host::Component {
public:
    host::Ref<host::GameObject> Child;  ///< the blinking part, the child "cd"
    float time = 0;                     ///< seconds since the last toggle
    bool onoff = false;                 ///< shown at the next toggle

    void start() override;
    void update() override;
};
