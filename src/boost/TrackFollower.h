#pragma once
#include "platform/Engine.h"

/// Keeps its object on the track's centre line at the runner's z (and, with
/// `followHeight`, at its height), plus `offset`. The dash's smashing volume
/// and the activation window travel with the runner this way, on bodies of
/// their own: as children of the runner their contacts would reach the runner.
class TrackFollower : public host::Component {
public:
    host::vec3 offset{0};
    bool followHeight = false;

    void onEnable() override { follow(); }
    /// After the runner's own move of this frame.
    void lateUpdate() override { follow(); }

private:
    void follow();
};
