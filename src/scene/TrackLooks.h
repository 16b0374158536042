#pragma once
// The visible parts of the track's templates. Every mesh is built once and
// shared, so that repeated objects (coins, cars, sleepers) draw as one batch.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace scene {

/// Train car body; `livery` picks the colours (0..3). `originY` is the object's height.
void addTrainLook(host::GameObject& car, float originY, int livery);
/// The moving train: a hazard front with lit lamps, and wheels on axles that
/// turn as the car rolls.
void addMovingTrainLook(host::Scene& s, host::GameObject& car, float originY);

/// Turns the axles of a car by as much as the car rolled along z this frame.
class RollingWheels : public host::Component {
public:
    std::vector<host::Ref<host::GameObject>> axles;
    float radius = 0.3f;
    void lateUpdate() override;

private:
    static constexpr float kLongestStep = 2;  // more in one frame is a jump, not a roll
    float lastZ_ = 0;
    bool started_ = false;
};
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
