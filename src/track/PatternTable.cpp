/*
 * Holds the obstacle patterns as constant tables, together with the order they are built in and
 * the mapping from a random draw to a pattern. Makesupway::emty asks for a pattern's obstacles,
 * passes each name and style to createemty, then looks up its own link in the build chain to find
 * the next pattern. The spans returned point into constants that live as long as the program, so
 * callers may keep them across waits. Pattern numbers start at 1, while the arrays and the draws
 * start at 0.
 */
#include "track/PatternTable.h"

#include <array>

namespace track {
namespace {

// These strings must match the names createemty compares against letter for letter; one it does
// not know places nothing and reports nothing.
constexpr std::string_view die = "makeemtyshipdie";
constexpr std::string_view ship = "makeemtyship";
constexpr std::string_view moving = "makeemtyshipdiemuving";
constexpr std::string_view smore = "makeembars_smore";
constexpr std::string_view big = "makeembars_big";
constexpr std::string_view biger = "makeembars_biger";
constexpr std::string_view bridge = "makeembridge";
constexpr std::string_view bridgeleft = "makeembridgeleft";
constexpr std::string_view bridgerigh = "makeembridgerigh";
constexpr std::string_view poles = "powerpoles";

// Lanes for trains and barriers; for poles the side, for bridges the height.
constexpr std::uint8_t L = 0, M = 1, R = 2;

// Entries of one row are cloned in the order written here. That order counts: standing trains
// advance a shared counter, and a moving train takes its height from the entry before it.
constexpr PatternObstacle p1[] = {
    {1, die, L},
    {2, die, L}, {2, die, M}, {2, big, R},
    {3, die, L},
    {4, big, L}, {4, smore, R}, {4, big, M},
    {6, big, L}, {6, die, M}, {6, ship, R},
    {7, die, M}, {7, die, R},
    {8, die, M}, {8, die, R},
};
// The moving trains in rows 7 and 9 each follow a standing train of the row before, so they get
// its height, 1.6.
constexpr PatternObstacle p2[] = {
    {1, die, L},
    {2, die, L},
    {3, die, L}, {3, big, M},
    {5, die, R}, {5, big, M},
    {6, die, R},
    {7, moving, M}, {7, moving, M}, {7, die, R},
    {8, die, R},
    {9, moving, M}, {9, moving, M}, {9, die, R},
};
constexpr PatternObstacle p3[] = {
    {1, big, L}, {1, big, R}, {1, die, M},
    {2, die, M},
    {3, die, M}, {3, biger, R}, {3, ship, L},
    {4, die, M}, {4, die, L},
    {5, die, L},
    {6, die, L}, {6, ship, M},
    {7, die, R}, {7, die, M},
    {8, die, R}, {8, die, M},
};
// Fifteen standing trains, more than one block of ten. Counted from zero, the tenth is the left
// one in row 7, so the middle one beside it already comes from the second template.
constexpr PatternObstacle p4[] = {
    {1, die, L}, {1, ship, M},
    {2, die, R}, {2, die, M}, {2, die, L},
    {3, die, L}, {3, die, M}, {3, die, R},
    {5, die, M}, {5, die, R},
    {6, ship, M},
    {7, die, L}, {7, die, M}, {7, die, R},
    {8, die, L}, {8, die, M}, {8, die, R},
};
// Rows 3, 6, 7 and 9 have no entries and stay open; emty passes them with only the wait.
constexpr PatternObstacle p5[] = {
    {1, big, L},
    {2, biger, R},
    {4, big, L}, {4, big, M}, {4, big, R},
    {5, die, M}, {5, biger, L}, {5, smore, R},
    {8, die, M}, {8, biger, L}, {8, smore, R},
};
constexpr PatternObstacle p6[] = {
    {1, die, M}, {1, ship, L}, {1, ship, R},
    {2, die, M}, {2, die, L}, {2, die, R},
    {3, die, M}, {3, ship, L}, {3, ship, R},
    {4, die, M}, {4, die, L}, {4, die, R},
    {6, die, M}, {6, ship, L}, {6, ship, R},
    {7, die, M}, {7, die, L}, {7, die, R},
    {8, die, M}, {8, die, L}, {8, die, R},
};
// The moving train in row 8 comes after the poles of row 4 and so keeps their height of 2. The
// bridge with style M sits at 2.4.
constexpr PatternObstacle p7[] = {
    {1, smore, M},
    {2, bridge, M},
    {4, poles, L}, {4, poles, R},
    {8, moving, L},
    {9, moving, M},
};
constexpr PatternObstacle p8[] = {
    {1, smore, M},
    {2, poles, L}, {2, poles, R},
    {7, bridgerigh, M},
};
constexpr PatternObstacle p9[] = {
    {1, smore, M}, {1, poles, R},
    {2, die, L}, {2, die, R},
    {3, biger, M},
    {5, die, R},
    {7, bridgeleft, M},
};
constexpr PatternObstacle p10[] = {
    {1, smore, M}, {1, die, M}, {1, die, R}, {1, smore, L},
    {3, die, L}, {3, die, R}, {3, biger, M},
    {5, poles, L}, {5, poles, R},
    {7, smore, M},
    {8, bridge, M},
};
constexpr PatternObstacle p11[] = {
    {1, smore, M}, {1, smore, R}, {1, smore, L},
    {2, big, M}, {2, big, L},
    {3, biger, R}, {3, biger, L},
    {4, biger, R}, {4, biger, L},
    {5, big, M}, {5, biger, L},
    {6, die, M}, {6, die, L},
    {7, smore, R},
    {8, die, R}, {8, biger, M},
};
// The pole in row 8 has style M, which createemty treats like R: it stands at x 1.25, not in the
// middle.
constexpr PatternObstacle p12[] = {
    {1, die, R}, {1, die, L}, {1, smore, M},
    {3, die, M}, {3, poles, L},
    {4, poles, R},
    {5, die, R}, {5, smore, M}, {5, biger, L},
    {6, die, R}, {6, biger, L},
    {7, die, R}, {7, die, L},
    {8, poles, M},
};
constexpr PatternObstacle p13[] = {
    {1, die, L}, {1, smore, M}, {1, biger, R},
    {2, die, R},
    {3, die, M}, {3, ship, L},
    {4, die, L}, {4, die, R},
    {5, die, M},
    {6, die, M},
    {7, die, M}, {7, die, L}, {7, die, R},
    {8, die, L}, {8, die, R},
};
// In row 6 the moving train is listed ahead of the barriers and keeps the 1.6 carried over from
// row 4. Listed after the big one, it would be placed at 1.4.
constexpr PatternObstacle p14[] = {
    {1, ship, L}, {1, ship, R},
    {2, die, L}, {2, die, R},
    {4, die, L}, {4, die, R},
    {5, moving, M},
    {6, moving, M}, {6, big, L}, {6, biger, R},
    {7, poles, L}, {7, biger, M}, {7, poles, R},
    {8, die, R},
};
constexpr PatternObstacle p15[] = {
    {1, die, R},
    {2, die, M}, {2, biger, L},
    {3, die, R},
    {4, die, L},
    {5, die, M},
    {6, die, L},
    {7, die, R},
    {8, die, M},
};

// Must stay in number order, because patternObstacles finds pattern n at index n - 1.
constexpr std::array<std::span<const PatternObstacle>, kPatternCount> kPatterns = {
    p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15,
};

// Patterns 5 and 9 are built nearer to the track than the others.
constexpr BuildLink kChain[] = {
    {4, 0}, {2, 0}, {3, 0}, {1, 500}, {5, 0}, {6, 0}, {7, 0}, {8, 500},
    {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0},
};

// Each pattern appears exactly once, so different draws give different patterns: draw 0 gives 4,
// draw 3 gives 1, and from draw 4 on it is the draw plus one.
constexpr int kDrawToPattern[kPatternCount] = {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

} // namespace

// A number out of range gives an empty span, so a loop over it simply does nothing.
std::span<const PatternObstacle> patternObstacles(int n) {
    if (n < 1 || n > kPatternCount) return {};
    return kPatterns[static_cast<std::size_t>(n - 1)];
}

// The 500 stands in the link before the pattern it shifts: link 1 moves pattern 5 and link 8 moves
// pattern 9.
std::span<const BuildLink> buildChain() { return kChain; }

// A draw outside 0 to 14 gives 0, which is no pattern: patternList answers it with null and
// patternObstacles with an empty span.
int patternForDraw(int k) { return k >= 0 && k < kPatternCount ? kDrawToPattern[k] : 0; }

} // namespace track
