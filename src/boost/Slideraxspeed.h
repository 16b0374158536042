#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The max-speed meter and its dash. For now: the charge and the coin-sound
/// emitters that give every collected coin its chime at the rising coin pitch;
/// the HUD meter, its icons and the dash join with the HUD.
class Slideraxspeed : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Slideraxspeed>> instance;
    static inline host::ClassValue<bool> IntheuseingItem{false};  ///< a dash is running (false on start)

    static constexpr int kEmitters = 20;

    host::Ref<host::GameObject> effctpaler;                  ///< the ball of a dash, carrying BollEffcts
    host::Template coin;                                     ///< one coin-sound emitter (a sound player)
    std::vector<host::Ref<host::GameObject>> HidecoininGame; ///< the emitters, children of the runner
    int value = 0;   ///< the emitter the next coin plays
    float fill = 0;  ///< the meter's charge, 0 to 1

    /// Makes the emitters and puts them on the runner.
    void start() override;
    /// A coin charges the meter and plays its chime from the next emitter.
    void Getvalue();
    /// A lost run empties the meter and stops a dash at its next step.
    void Getfalse() {
        fill = 0;
        IntheuseingItem = false;
    }

private:
    host::Task playCoinSound(int emitter);
};
