#pragma once
#include <vector>

#include "platform/Engine.h"

namespace track {

/// The pickups the track lays, kept for the next place instead of destroyed:
/// one taken off the track is switched off and waits, so laying track builds
/// nothing once the pool has grown to what a run needs. A kind is one of the
/// generator's pickup templates, told apart by its address.
class PickupPool {
public:
    /// A pickup of `kind` at `at`, switched on: a waiting one, or a new clone when none waits.
    host::GameObject& take(const host::Template& kind, const host::vec3& at, const host::quat& rot);
    /// Switches `o` off and keeps it for its kind. False when `o` is not on the
    /// track from this pool (never taken, or already given back).
    bool giveBack(host::GameObject& o);
    /// Gives back every pickup on the track whose z is below `z`.
    void giveBackBefore(float z);
    /// True while `o` is on the track from this pool.
    bool holds(const host::GameObject& o) const;
    /// Builds `count` waiting pickups of `kind` ahead of need.
    void reserve(const host::Template& kind, int count);
    /// Pickups on the track, and pickups waiting, over every kind.
    std::size_t onTrack() const { return out_.size(); }
    std::size_t waiting() const;

private:
    struct Kind {
        const host::Template* tpl = nullptr;
        std::vector<host::Ref<host::GameObject>> waiting;
    };
    struct Out {
        host::Ref<host::GameObject> object;
        std::size_t kind = 0;
    };
    Kind& kindOf(const host::Template& t);
    void release(std::size_t outIndex);

    std::vector<Kind> kinds_;
    std::vector<Out> out_;  // in the order laid
};

} // namespace track
