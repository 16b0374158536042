#pragma once
#include "platform/Engine.h"

/// The track generator.
class Makesupway : public host::Component {
public:
    static inline host::Ref<Makesupway> makemap;
    static inline float checkshowx = 100;  ///< z at which the next stretch is laid
    static inline bool isnewgame = false;  ///< this run is the tutorial run
    static inline float backtobehigh = 1;  ///< factor on the forward move of a placed pattern
};
