#pragma once
#include "platform/Engine.h"

/// Hand goals of the runner's model.
class IKanimation : public host::Component {
public:
    static inline host::Ref<IKanimation> IKMAGNET;
    static inline float iklegth = 0;   ///< right-hand weight, 0 or 1
    static inline float iklegth1 = 0;  ///< left-hand weight, 0 or 1
};
