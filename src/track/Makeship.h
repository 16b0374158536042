#pragma once
#include "platform/Engine.h"

/// A spawner that lays a fixed line-up of trains once, a second after the
/// scene starts: seven groups of 1, 3 or 5 trains, each group on a drawn
/// lane, along z 0 to 264 from `datalocation`.
class Makeship : public host::Component {
public:
    host::Template ship;             ///< the train to lay
    host::vec3 locationship{0};      ///< where the next train goes
    float datalocation = 0;          ///< where the line-up starts; its end once laid
    int randumlocation = 0;          ///< the last group draw: 1, 3 or 5 trains for 0, 1, 2
    int locationz = 0;               ///< the last lane draw: middle, left, right for 0, 1, 2

    void start() override;

private:
    host::Task inthecreate(int steps);
    void randumship();
};
