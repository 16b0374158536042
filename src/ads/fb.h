#pragma once
#include "platform/Engine.h"

/// The social-login component; no login is performed.
class fb : public host::Component {
public:
    static inline host::ClassValue<host::Ref<fb>> checkloging;
    void start() override { checkloging = this; }
    void checkLogin() {}
};
