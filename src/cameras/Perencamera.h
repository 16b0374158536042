#pragma once
#include "platform/Engine.h"

/// The run camera's follow point.
class Perencamera : public host::Component {
public:
    static inline host::Ref<Perencamera> managerscen;
    static inline float heightDamping = 2;
    static inline float heightDamping2 = 3;
    static inline bool isfolowwenstartnew = false;
};
