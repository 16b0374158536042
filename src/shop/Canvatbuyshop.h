#pragma once
#include "platform/Engine.h"

/// The shop's character and board lists. So far only what other components
/// read: whether the character list is open.
class Canvatbuyshop : public host::Component {
public:
    static inline host::ClassValue<bool> openshopcharacter{false};  ///< the character list is open
};
