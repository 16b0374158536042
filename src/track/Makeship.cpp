/*
 * Lays groups of trains from one timed task that start launches, so nothing runs per frame. The
 * task sets the shared point locationship anew along z at each step; the group laid there draws
 * its size and lane and pushes the point on train by train.
 */
#include "track/Makeship.h"

#include "platform/GameObject.h"
#include "runstate/Lanes.h"

using host::vec3;

namespace {
constexpr float kTrainY = 1.6f;
constexpr float kTrainLength = 8;
constexpr double kStepWait = 0.01;
// The steps at which a group is laid; the last one closes the line-up.
constexpr bool groupAt(int i, int steps) { return i % 5 == 0 || i == steps - 1; }
} // namespace

void Makeship::start() { startTask(inthecreate(30)); }

host::Task Makeship::inthecreate(int steps) {
    co_await host::wait::seconds(1);
    locationship.x = 0;
    locationship.y = kTrainY;
    for (int i = 0; i < steps; ++i) {
        locationship.z = datalocation + kTrainLength * static_cast<float>(i);
        if (groupAt(i, steps)) randumship();
        co_await host::wait::seconds(kStepWait);
    }
    // The last group starts at 232 and leaves the point past its trains: with 3 of them the end is
    // 232 + 24 = 256.
    datalocation = locationship.z;
}

void Makeship::randumship() {
    const int g = host::random().rangeInclusive(0, 2);
    randumlocation = g;
    host::log("cho ra ", g);
    locationz = host::random().rangeInclusive(0, 2);
    static constexpr float kLaneX[] = {lanes::middle, lanes::left, lanes::right};
    locationship.x = kLaneX[locationz];
    if (!ship) return;
    for (int k = 0; k < g * 2 + 1; ++k) {
        host::scene().instantiate(ship, locationship, transform().rotation());
        locationship.z += kTrainLength;
    }
}
