#pragma once
// Three lanes across x; the track runs along +z.
namespace lanes {
inline constexpr float width = 2.5f;
inline constexpr float left = -2.5f;
inline constexpr float middle = 0.0f;
inline constexpr float right = 2.5f;
/// The runner object's height standing on the ground, and cruising in a flight.
inline constexpr float groundY = 0.8f;
inline constexpr float flightY = 14.9f;

/// Nearest lane centre; on a tie the smaller x wins.
inline float nearest(float x) {
    float best = left;
    for (float c : {left, middle, right}) {
        const float d = x > c ? x - c : c - x;
        const float bd = x > best ? x - best : best - x;
        if (d < bd) best = c;
    }
    return best;
}
} // namespace lanes
