#pragma once
// The templates the track generator clones: obstacles, the coin, the pickups
// and the track pieces. Each builder makes one object tree and returns its
// root; the root's name is what the clone is called, plus "(Clone)".
#include "platform/Scene.h"

namespace scene {

/// Sizes that the runner's numbers imply: its object stands 0.8 above the
/// ground and about 4.1 on a roof; coins float 0.5 above either.
namespace trackgeo {
inline constexpr float carLength = 7.8f;   ///< rows are 8 apart: cars in a row of rows leave a small gap
inline constexpr float carWidth = 2.2f;    ///< leaves the neighbouring lanes free
inline constexpr float roofTop = 3.15f;    ///< top of a train roof, world y
inline constexpr float roofDepth = 0.15f;  ///< the roof slab on top of the body
inline constexpr float faceDepth = 0.6f;   ///< the deadly front slab of a train
inline constexpr float faceWidth = 1.7f;   ///< narrower than the body: a clipped corner is a bump
inline constexpr float faceTopGap = 0.3f;  ///< the face stops below the roof, so a roof runner never touches it
inline constexpr float pieceWidth = 9;     ///< gravel bed of a track piece
inline constexpr float rampFoot = -0.2f;   ///< the ramp's front edge, just under the runner's ground
}  // namespace trackgeo

enum class BarrierKind { Low, Tall, Taller };    ///< jumped; jumped or rolled under; rolled under only
enum class BridgeKind { Plain, Left, Right };    ///< where its stairs are
enum class PickupKind { x2coin, giay, hutcoin, bay, baylong, key, box, van };

host::GameObject& buildStandingTrain(host::Scene& s, int variant);  ///< variant 1 or 2
host::GameObject& buildRampCar(host::Scene& s);
host::GameObject& buildMovingTrain(host::Scene& s);
host::GameObject& buildBarrier(host::Scene& s, BarrierKind kind);
host::GameObject& buildBridge(host::Scene& s, BridgeKind kind);
host::GameObject& buildPowerPole(host::Scene& s);
host::GameObject& buildCoin(host::Scene& s);
host::GameObject& buildPickup(host::Scene& s, PickupKind kind);
/// A straight piece of track `length` units long, from its origin forward.
host::GameObject& buildTrackPiece(host::Scene& s, const char* name, float length, host::GameObject* parent = nullptr);

}  // namespace scene
