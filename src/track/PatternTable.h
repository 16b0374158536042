#pragma once
// The fifteen obstacle patterns and the order in which they are built, as data.
#include <cstdint>
#include <span>
#include <string_view>

namespace track {

/// One obstacle of a pattern: its row (1..9), the template name that
/// `Makesupway::createemty` understands, and its style (lane, bridge height or pole side).
struct PatternObstacle {
    std::uint8_t row;
    std::string_view name;
    std::uint8_t style;  ///< a `Makesupway::stylecreate`
};

inline constexpr int kPatternCount = 15;
inline constexpr int kPatternRows = 9;
inline constexpr float kRowSpacing = 8;

/// The obstacles of pattern `n` (1..15), in clone order.
std::span<const PatternObstacle> patternObstacles(int n);

/// One link of the build chain: the pattern built, and how far behind the
/// generator's `location` the next one is built (0: by `dx`).
struct BuildLink {
    int pattern;
    float nextBack;
};
/// The build chain, in build order; the last link starts nothing.
std::span<const BuildLink> buildChain();

/// Pattern (and coin layout) number for a draw k of the pattern choice (0..14).
int patternForDraw(int k);

} // namespace track
