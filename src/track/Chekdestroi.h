#pragma once
#include "platform/Engine.h"

/// The behaviour of a pool coin: its visible part spins, the coin magnet pulls
/// it in, and as one of the two end markers it ends the flight it belongs to
/// once the runner is past it, touched or not. The runner disables it on a coin
/// it collects; handing the coin out again enables it.
class Chekdestroi : public host::Component {
public:
    host::Ref<host::GameObject> coin;  ///< the spinning part, the child "Coincon"
    float speed = 10;                  ///< pull speed of the magnet, units per second
    bool rotaychidcoi = false;         ///< spinning has begun

    void start() override;
    void update() override;

private:
    host::Task startSpinning();
    /// One frame of the magnet's pull toward `target`.
    void pull(const host::vec3& target);
};
