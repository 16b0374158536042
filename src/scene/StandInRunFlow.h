#pragma once
// The start of a run and play again until the game flow's screens exist: once
// the loading time is over, Enter, space, jump or a tap in the menu starts a run
// as the play button will; after a lost run the runner is put back when the
// revive offer would end, and the same keys or a tap start the next run in place.
#include "platform/Component.h"
#include "platform/Task.h"

namespace host { class Animator; class Scene; }

namespace scene {

class StandInRunFlow : public host::Component {
public:
    /// Seconds of the loading screen, before which no run starts.
    static constexpr float loadingSeconds = 5;
    /// Seconds from a death to the runner's restart: the length of the revive offer.
    static constexpr float offerSeconds = 2.75f;

    void update() override;

private:
    host::Task startRun();
    host::Task endOffer();
    void playAgain();
    /// From here a lost run is watched for.
    void running();
    /// The camera point's controller, whose flag "play" starts the camera's move.
    static host::Animator* cameraClips();

    enum class Phase { Menu, Starting, Running, Lost, GameOver };
    Phase phase_ = Phase::Menu;
    float sinceLoad_ = 0;
    int lostCalls_ = 0;  // of the game flow, when the current run began
};

/// The object carrying the stand-in flow.
void addStandInRunFlow(host::Scene& s);

} // namespace scene
