#pragma once
// The game's colours, written as sRGB hex as an artist picks them and stored
// linear, as renderers and vertex colours expect them.
#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace art {

/// Linear RGBA from an sRGB 0xRRGGBB value.
host::vec4 srgb(std::uint32_t rgb, float alpha = 1);

/// Body, stripe and window colours of one train livery.
struct Livery {
    host::vec4 body, stripe, roof, window;
};

namespace palette {

// Railway.
inline const host::vec4 gravel = srgb(0x9a8f82);
inline const host::vec4 gravelDark = srgb(0x6f665d);
inline const host::vec4 sleeper = srgb(0x6b4a32);
inline const host::vec4 rail = srgb(0x8d939b);
inline const host::vec4 railTop = srgb(0xd8dde3);
inline const host::vec4 trackside = srgb(0x7fae5a);  ///< verge grass
inline const host::vec4 concrete = srgb(0xc9c3b8);
inline const host::vec4 pole = srgb(0x5d6770);

// Trains, one livery per kind of car.
inline const std::array<Livery, 4> liveries{{
    {srgb(0xd8402f), srgb(0xf4f1e8), srgb(0x9aa2aa), srgb(0x2b3a4a)},  // red commuter
    {srgb(0x2f6fd0), srgb(0xf7c63b), srgb(0xa7adb3), srgb(0x23324a)},  // blue express
    {srgb(0x3f9b5a), srgb(0xefe6c8), srgb(0x8f989f), srgb(0x253b33)},  // green regional
    {srgb(0xef8a25), srgb(0x3a3a3a), srgb(0x9b9ea3), srgb(0x2a2a30)},  // orange freight
}};

// Barriers: each kind its own stripes. Yellow and black, low and closed to the
// ground: jump. Blue and white on open legs: jump or roll. Red and white slats
// high up: roll under.
inline const host::vec4 barrierRed = srgb(0xe0352b);
inline const host::vec4 barrierWhite = srgb(0xf6f4ef);
inline const host::vec4 barrierYellow = srgb(0xf5c518);
inline const host::vec4 barrierBlack = srgb(0x26262a);
inline const host::vec4 barrierLeg = srgb(0x7a8087);
inline const host::vec4 barrierBlue = srgb(0x2f6fd0);

// Coins and pickups.
inline const host::vec4 coinGold = srgb(0xffc629);
inline const host::vec4 coinRim = srgb(0xe39a12);
inline const host::vec4 key = srgb(0x4fd6ff);
inline const host::vec4 pickupGlow = srgb(0xfff1a8);
// Each pickup has its own colour, none of them gold: a pickup never reads as a coin.
inline const host::vec4 pickupDouble = srgb(0x8e44ff);    ///< double coins, violet
inline const host::vec4 pickupSneakers = srgb(0x5ee84a);  ///< super sneakers, lime
inline const host::vec4 pickupMagnet = srgb(0xe8302a);    ///< coin magnet, red
inline const host::vec4 pickupJetpack = srgb(0xff8a1f);   ///< jetpack, orange
inline const host::vec4 pickupFlight = srgb(0x3d5bff);    ///< long flight, blue
inline const host::vec4 pickupBox = srgb(0x17b8a0);       ///< mystery box, teal
inline const host::vec4 pickupBoard = srgb(0xff4fa3);     ///< hoverboard, pink

// Sky and fog: the fog colour is the horizon, so the far track melts into the sky.
inline const host::vec4 skyTop = srgb(0x4f9be8);
inline const host::vec4 skyHorizon = srgb(0xcfe6f7);
inline const host::vec4 fog = skyHorizon;

// People.
inline const host::vec4 skinLight = srgb(0xf2c7a5);
inline const host::vec4 skinTan = srgb(0xc98e62);
inline const host::vec4 eye = srgb(0x1d1d24);
inline const host::vec4 sole = srgb(0xf2f2f2);

} // namespace palette
} // namespace art
