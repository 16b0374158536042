#pragma once
// Coin layouts laid with each obstacle pattern, the coin sets laid after a
// reset and the pickup draw table, as data.
#include <cstdint>
#include <span>

namespace track {

/// One thing a layout step starts: a coin run or a pickup.
struct CoinAction {
    enum Kind : std::uint8_t { None, Run, Pickup };
    Kind kind = None;
    std::uint8_t shape = 0;  ///< a `Makesupway::stylecreatecoin` (any other value places nothing)
    std::uint8_t place = 0;  ///< run: a `stylecreatecoinposisition`; pickup: a `createitemposition`
    std::uint8_t count = 0;  ///< coins in a run
    float offset = 0;        ///< z beyond the pattern's first obstacle
};

/// A step of a layout: one action, sometimes two started together.
struct CoinStep {
    CoinAction first;
    CoinAction second;
};

inline constexpr int kLayoutCount = 15;

/// The steps of coin layout `n` (1..15); a wait of `timedelay` lies between two steps.
std::span<const CoinStep> coinLayout(int n);

/// The coin runs of reset coin set `r` (0..5); every run starts at the same z.
std::span<const CoinAction> resetCoinSet(int r);
inline constexpr int kResetCoinSets = 6;

/// Pickup kinds by draw (0..15); draws 8 to 15 place nothing.
enum class PickupKind : std::uint8_t { x2coin, giay, hutcoin, baycoin, baylongcoin, key, box, van, none };
PickupKind pickupForDraw(int r);
inline constexpr int kPickupDrawMax = 15;

/// z offsets from `Map4` of the three coin runs laid near it.
inline constexpr float kMap4CoinOffsets[] = {30, 48, 60};

} // namespace track
