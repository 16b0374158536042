#pragma once
// Attract mode: after 30 s with no input on the main menu the autopilot plays
// a demo run under a "press any key" banner; any key or press returns to the
// menu. A demo plays on a copy of the profile held in memory, so it writes
// nothing to the player's own.
#include <memory>

#include "app/Autopilot.h"
#include "platform/Engine.h"
#include "platform/Store.h"

namespace app {

class AttractMode : public host::FrameDriver {
public:
    static constexpr double kIdleSeconds = 30;

    AttractMode();
    void beforeFrame(host::Engine& engine, double& unscaledDt) override;

    bool demoRunning() const { return demo_; }
    /// Seconds the menu has been idle.
    double idleSeconds() const { return idle_; }
    const Autopilot& pilot() const { return pilot_; }

private:
    void startDemo(host::Engine& e);
    void endDemo(host::Engine& e);
    static bool anyInput(const host::Input& in);

    Autopilot pilot_;
    double idle_ = 0;
    bool demo_ = false;
    bool restoring_ = false;                  // the menu is loading again; the profile comes back with it
    std::unique_ptr<host::Store> ownStore_;   // the player's profile, kept aside during a demo
};

} // namespace app
