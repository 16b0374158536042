/*
 * Holds the coin and pickup placements as constant tables and hands them out by number. A layout
 * is a list of steps, each with one or two actions; a reset set is a plain list of runs. The
 * lookups return views into these tables without copying, and a number out of range gives an empty
 * view, so a caller looping over it places nothing.
 */
#include "track/CoinLayouts.h"

#include <array>

namespace track {
namespace {

// Shapes.
constexpr std::uint8_t line = 0, backtolef = 1, backtoright = 2, up = 3, nothing = 4;
// Coin run start places.
constexpr std::uint8_t left = 0, bettwen = 1, right = 2, leftup = 3, betwenup = 4, rightup = 5;
// Pickup places.
constexpr std::uint8_t lef = 0, righ = 1, betten = 2, jumpupbetten = 11;

// `count` is narrowed to eight bits, so it must stay within 0 to 255.
constexpr CoinAction run(std::uint8_t shape, int count, std::uint8_t place, float offset) {
    return {CoinAction::Run, shape, place, static_cast<std::uint8_t>(count), offset};
}
// The two bending runs always hold three coins.
constexpr CoinAction bend(std::uint8_t shape, std::uint8_t place, float offset) { return run(shape, 3, place, offset); }
// Shape and count have no use for a pickup and stay 0; only the place and the offset matter.
constexpr CoinAction pickup(std::uint8_t place, float offset) { return {CoinAction::Pickup, 0, place, 0, offset}; }
// Leaving out `b` gives a default action of kind `None`, so the step starts a single thing.
constexpr CoinStep step(CoinAction a, CoinAction b = {}) { return {a, b}; }

// A negative offset starts a run before the pattern's first obstacle, here by 6 units. The path
// then bends right at 0, follows the right side from 6 and bends back at 16.
constexpr CoinStep l1[] = {
    step(run(line, 3, bettwen, -6)), step(bend(backtoright, bettwen, 0)), step(run(line, 5, right, 6)),
    step(bend(backtolef, right, 16)), step(run(up, 8, left, 35)), step(run(up, 8, rightup, 45)),
};
// Steps are listed in the order they start, not by distance: this layout goes 0, 31, 25, 10, 0, 0.
// Sorting them would change the timing.
constexpr CoinStep l2[] = {
    step(run(line, 5, bettwen, 0)), step(run(line, 5, left, 31)), step(bend(backtolef, bettwen, 25)),
    step(run(up, 8, bettwen, 10)), step(run(line, 8, right, 0)), step(pickup(righ, 0)),
};
constexpr CoinStep l3[] = {
    step(run(line, 8, leftup, 25)), step(run(line, 15, right, 0)), step(run(line, 8, rightup, 50)),
};
// Offsets already include the 26 units this layout adds to its z.
constexpr CoinStep l4[] = {
    step(run(up, 8, betwenup, 19)), step(run(line, 6, betwenup, 6)), step(run(line, 6, betwenup, 46)),
    step(run(up, 8, rightup, 19)), step(run(up, 8, leftup, 19)), step(pickup(jumpupbetten, 26)),
};
// The last step starts two actions together, a pickup at 18 and a run at 40, with no wait between
// them.
constexpr CoinStep l5[] = {
    step(run(line, 4, bettwen, 15)), step(run(line, 4, left, 15)), step(run(line, 10, right, 3)),
    step(run(up, 8, right, 25)), step(pickup(betten, 18), run(line, 8, left, 40)),
};
constexpr CoinStep l6[] = {
    step(run(line, 8, betwenup, 10)), step(run(up, 8, rightup, 10)), step(run(up, 8, leftup, 10)),
    step(run(line, 8, betwenup, 40)), step(run(up, 8, rightup, 44)), step(run(up, 8, leftup, 44)),
    step(pickup(jumpupbetten, 50)),
};
constexpr CoinStep l7[] = {
    step(run(line, 5, bettwen, 20)), step(run(line, 10, right, 35)), step(run(line, 12, left, 35)),
    step(pickup(betten, 26)),
};
// The third step has no shape: it places nothing but keeps its place in the timing.
constexpr CoinStep l8[] = {
    step(run(line, 3, left, 20)), step(run(line, 3, right, 20)), step(run(nothing, 6, bettwen, 0)),
    step(run(up, 8, bettwen, 25)), step(pickup(betten, 26)),
};
constexpr CoinStep l9[] = {
    step(run(line, 3, left, 20)), step(run(line, 3, right, 20)), step(run(line, 3, bettwen, 6)),
    step(run(up, 8, bettwen, 25)), step(pickup(betten, 26)),
};
constexpr CoinStep l10[] = {
    step(run(line, 3, bettwen, 20)), step(bend(backtoright, left, 6)), step(pickup(betten, 26)),
    step(run(line, 8, left, 30)), step(run(line, 8, right, 30)),
};
constexpr CoinStep l11[] = {
    step(run(line, 4, bettwen, 10)), step(run(up, 8, bettwen, 18)), step(run(line, 8, left, 50)),
};
constexpr CoinStep l12[] = {
    step(run(line, 3, left, 11)), step(run(line, 8, bettwen, 40)), step(run(up, 8, bettwen, 24)),
};
constexpr CoinStep l13[] = {
    step(run(line, 4, betwenup, 30)), step(bend(backtolef, bettwen, 6)), step(pickup(jumpupbetten, 40)),
    step(run(up, 8, bettwen, -6)),
};
constexpr CoinStep l14[] = {
    step(run(line, 4, right, 34)), step(bend(backtolef, right, 42)), step(run(line, 4, left, 34)),
    step(run(line, 8, bettwen, 48)), step(bend(backtoright, left, 42)), step(run(line, 3, rightup, 4)),
    step(run(line, 3, leftup, 4)), step(run(line, 3, rightup, 4)),
};
// One winding path: centre, left, centre, right and back to the centre, with a bend joining each
// pair of straight runs. The offsets have to be changed together or the path breaks up. The final
// step also starts a pickup at 50.
constexpr CoinStep l15[] = {
    step(run(line, 3, bettwen, -4)), step(bend(backtolef, bettwen, 1)), step(run(line, 3, left, 8)),
    step(bend(backtoright, left, 12)), step(run(line, 3, bettwen, 18)), step(bend(backtoright, bettwen, 22)),
    step(run(line, 6, right, 28)), step(bend(backtolef, right, 38)),
    step(run(line, 3, bettwen, 44), pickup(lef, 50)),
};

// Layout `n` sits at index `n - 1`. If `kLayoutCount` is raised without adding a row, this still
// compiles and the new number yields an empty layout.
constexpr std::array<std::span<const CoinStep>, kLayoutCount> kLayouts = {
    l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14, l15,
};

// Offsets are 0 throughout the reset sets, because their runs start side by side at one z.
constexpr CoinAction r0[] = {run(line, 5, right, 0), run(line, 5, bettwen, 0), run(line, 5, left, 0)};
constexpr CoinAction r1[] = {run(line, 5, right, 0), run(line, 5, left, 0)};
constexpr CoinAction r2[] = {run(line, 5, bettwen, 0), run(line, 5, left, 0)};
constexpr CoinAction r3[] = {run(line, 5, bettwen, 0), run(line, 5, right, 0)};
constexpr CoinAction r4[] = {run(up, 8, bettwen, 0), run(line, 8, right, 0)};
constexpr CoinAction r5[] = {run(up, 8, bettwen, 0), run(up, 8, left, 0), run(up, 8, right, 0)};
constexpr std::array<std::span<const CoinAction>, kResetCoinSets> kResetSets = {r0, r1, r2, r3, r4, r5};

} // namespace

// Layout numbers start at 1, so 15 reads index 14, while 0 and 16 give an empty span.
std::span<const CoinStep> coinLayout(int n) {
    if (n < 1 || n > kLayoutCount) return {};
    return kLayouts[static_cast<std::size_t>(n - 1)];
}

// Unlike layouts, reset sets are numbered from 0, so `r` is used as the index unchanged.
std::span<const CoinAction> resetCoinSet(int r) {
    if (r < 0 || r >= kResetCoinSets) return {};
    return kResetSets[static_cast<std::size_t>(r)];
}

// Draws 0 to 7 are cast straight to the enum, so 3 gives `baycoin` and 7 gives `van`. The order of
// the first eight enumerators is therefore the draw table, and moving one changes what a draw
// places. Negative draws also give `none`.
PickupKind pickupForDraw(int r) {
    return r >= 0 && r < 8 ? static_cast<PickupKind>(r) : PickupKind::none;
}

} // namespace track
