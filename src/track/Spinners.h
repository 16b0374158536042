#pragma once
// Things that only turn: a loose coin of the scene, a shop list item, and a
// plain spinner.
#include "platform/Engine.h"

/// A coin placed in the scene rather than taken from the pool: it spins from
/// a random moment within its first second, and once a run has stopped with
/// the runner more than 10 units down the track it is gone.
class coin : public host::Component {
public:
    host::Ref<host::GameObject> rotaychidcoimian;  ///< the spinning part
    bool rotaychidcoi = false;                     ///< spinning has begun

    void start() override;
    void update() override;

private:
    host::Task startSpinning();
};

/// An item of the shop's character or board list: the selected one turns,
/// slowly while the character list is open. Per frame, not per second.
class rotaychilditem : public host::Component {
public:
    bool istrue = false;               ///< the selected item
    host::Ref<host::GameObject> child; ///< the turning part, the child "item"

    void start() override;
    void update() override;
};

/// Turns its object about its vertical axis at 50 degrees a second.
class quaydoituong : public host::Component {
public:
    void update() override;
};
