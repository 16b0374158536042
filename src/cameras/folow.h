#pragma once
#include "platform/Engine.h"

/// Keeps its object behind the runner; the chaser stands on one.
class folow : public host::Component {
public:
    static inline float distance = 7;  ///< how far behind the runner along z
    static inline float height1 = 0;   ///< sideways offset from the runner
};
