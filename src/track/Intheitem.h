#pragma once
#include "platform/Engine.h"

/// The behaviour of a pickup: its visible part spins, and the pickup is gone as
/// soon as the run stops. It starts disabled; the activation window around the
/// runner enables it, so only pickups near the runner do any work.
class Intheitem : public host::Component {
public:
    host::Ref<host::GameObject> con;  ///< the spinning part, the child "conitem"

    void start() override;
    void update() override;
};
