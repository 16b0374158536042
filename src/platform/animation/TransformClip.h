#pragma once
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace host {

/// How a key is reached from the key before it.
enum class Ease {
    Linear,
    In,     ///< starts slowly, arrives at full speed
    Out,    ///< leaves at full speed, arrives slowly
    InOut,  ///< starts and arrives slowly
};

/// `u` in [0, 1] mapped through the easing; 0 and 1 are kept exactly.
float ease(Ease e, float u);

/// A keyframed move of one object: position and rotation keys at times in
/// seconds from the start of the clip, each reached from the key before with
/// its own easing. The clip poses its object's local position and rotation
/// (relative to the parent). Keys of each list are in time order.
struct TransformClip {
    struct PositionKey {
        float time;
        vec3 value;
        Ease ease = Ease::InOut;
    };
    struct RotationKey {
        float time;
        quat value;
        Ease ease = Ease::InOut;
    };

    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
    /// A looping clip starts over after its length; its last keys should equal
    /// its first for a seamless loop.
    bool loop = false;

    /// Time of the last key, seconds.
    float length() const;
    /// The clip's time at `t` seconds of play: wrapped when looping, else held
    /// at the ends.
    float clipTime(float t) const;
    /// The pose at `t` seconds of play; empty when the clip has no key of that kind.
    std::optional<vec3> positionAt(float t) const;
    std::optional<quat> rotationAt(float t) const;
};

} // namespace host
