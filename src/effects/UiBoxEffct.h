#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// HUD sparkles. On an object named "imgshow" it is the spawner: every
/// `delay` seconds it clones `intance` as its child. On an object tagged "bum"
/// it is one flying piece: it moves a fixed step each frame in a direction
/// drawn at its start and removes itself after 1.5 s.
class UiBoxEffct : public host::Component {
public:
    static constexpr float kPieceSeconds = 1.5f;

    host::Template intance;  ///< the piece a spawner clones
    float delay = 0.1f;      ///< seconds between pieces
    float timer = 0;
    float speedx = 0, speedy = 0;  ///< a piece's step per frame, canvas units (or units)

    /// A drawn step: -1, 0 and 1 become 10, so that no piece hangs in place.
    static float pieceSpeed(int draw);

    void start() override;
    void update() override;
};
