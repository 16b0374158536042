/*
 * Samples keyframed positions and rotations at a given play time. The time is first wrapped or
 * clamped to the clip, then the surrounding key pair is found and interpolated with the later
 * key's easing. The two key lists are sampled independently.
 */
#include "platform/animation/TransformClip.h"

#include <algorithm>
#include <cmath>

namespace host {

float ease(Ease e, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    switch (e) {
    case Ease::Linear: return u;
    case Ease::In: return u * u;
    case Ease::Out: return u * (2 - u);
    case Ease::InOut: return u * u * (3 - 2 * u);
    }
    return u;
}

namespace {

// The key pair around `t` and the eased fraction between them.
template <class Key> std::pair<const Key*, float> segment(const std::vector<Key>& keys, float t) {
    // Needs a non-empty list in time order. A fraction of -1 means there is no pair and the key's
    // value is held. For linear keys at 0, 1 and 3, time 2 gives the key at 1 and 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return {&keys.front(), -1};
    if (next == keys.end()) return {&keys.back(), -1};
    const Key& a = *(next - 1);
    const float span = next->time - a.time;
    return {&a, span > 0 ? ease(next->ease, (t - a.time) / span) : 1};
}

} // namespace

float TransformClip::length() const {
    float end = 0;
    if (!position.empty()) end = std::max(end, position.back().time);
    if (!rotation.empty()) end = std::max(end, rotation.back().time);
    return end;
}

float TransformClip::clipTime(float t) const {
    const float len = length();
    if (len <= 0) return 0;
    if (loop) {
        const float w = std::fmod(t, len);
        // fmod keeps the sign of its input: with length 2, a time of -0.5 becomes 1.5.
        return w < 0 ? w + len : w;
    }
    return std::clamp(t, 0.0f, len);
}

std::optional<vec3> TransformClip::positionAt(float t) const {
    if (position.empty()) return std::nullopt;
    auto [key, u] = segment(position, clipTime(t));
    if (u < 0) return key->value;
    return glm::mix(key->value, (key + 1)->value, u);
}

std::optional<quat> TransformClip::rotationAt(float t) const {
    if (rotation.empty()) return std::nullopt;
    auto [key, u] = segment(rotation, clipTime(t));
    if (u < 0) return key->value;
    return glm::slerp(key->value, (key + 1)->value, u);
}

} // namespace host
