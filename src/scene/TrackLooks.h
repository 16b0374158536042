#pragma once
// The visible parts of the track's templates. Every mesh is built once and
// shared, so that repeated objects (coins, cars, sleepers) draw as one batch.
#include "platform/Scene.h"

namespace scene {

/// Train car body; `livery` picks the colours (0..3). `originY` is the object's height.
void addTrainLook(host::GameObject& car, float originY, int livery);
void addRampLook(host::GameObject& car, float originY);
void addBarrierLook(host::GameObject& bar, int kind, float originY, float boardBottom, float boardTop, float postTop);
void addBridgeLook(host::GameObject& bridge, int kind, float originY, float deckBottom, float deckTop, float deckDepth,
                   float pillarX);
void addPoleLook(host::GameObject& pole, host::GameObject& lamp, float originY, float height);
void addCoinLook(host::GameObject& coincon);
void addPickupLook(host::GameObject& conitem, int kind);
/// Gravel, sleepers and rails of a piece `length` long (40 or 80).
void addTrackLook(host::Scene& s, host::GameObject& piece, float length);
/// A station platform `length` long, ending where the track begins.
void addPlatformLook(host::GameObject& piece, float length);
/// Walls and roof over a covered stretch from `z0` to `z1` of a piece.
void addTunnelLook(host::Scene& s, host::GameObject& piece, float z0, float z1);

}  // namespace scene
