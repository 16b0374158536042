#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// A flying coin icon of the max-speed meter: eases toward the needle every
/// frame and, on arrival (the same whole pixel), goes back to the meter's pool.
class MuvingcointinItemax : public host::Component {
public:
    host::Ref<host::GameObject> dic;  ///< where the icon flies: the meter's needle

    static constexpr float kRate = 15;  ///< of the ease, per second

    void update() override;
};
