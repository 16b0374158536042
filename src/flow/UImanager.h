#pragma once
#include <string>

#include "platform/Engine.h"

/// The game flow and HUD. Until the flow's screens exist, `Lost` keeps the
/// profile and the power-up timers run without their bars; every operation the
/// runner and the chaser call counts its calls, so a run's death can be seen.
class UImanager : public host::Component {
public:
    static inline host::Ref<UImanager> uimanager;
    static inline int coinmuving = 0;     ///< the run's score
    static inline int coin = 0;           ///< coins collected in this run
    static inline int coinforuplv = 2000; ///< score of the next speed-up
    static inline bool selectkey = false; ///< the player chose to revive with keys
    static inline bool getvan = false;    ///< a hoverboard may be switched on by double tap (true on start)

    /// How often each operation has been called since this component started.
    struct Calls {
        int Lost = 0;
        int delayslideritem = 0;
        int delayslideritemhut = 0;
        int delayslideritemx2 = 0;
        int delayslideritemgiay = 0;
        int delayslideritembay = 0;
    };
    Calls calls;

    /// False while a hoverboard timer restarts, so the timer it replaces ends
    /// without stopping the ride.
    bool alowdelay = true;

    void start() override;

    /// The runner has died: ends the tutorial, saves the best score and the run's coins.
    void Lost();

    // Power-up timers started by the runner; the arguments do not affect them.
    // Each steps every 0.1 s of game time and ends its power-up when it runs out.
    host::Task delayslideritem(int value, std::string nameitem);  ///< hoverboard, 30 s
    host::Task delayslideritemhut(int value);                     ///< magnet, 10 s + 3 s a level
    host::Task delayslideritemx2(int value);                      ///< double coins, 10 s + 3 s a level
    host::Task delayslideritemgiay(int value);                    ///< sneakers, 10 s + 3 s a level
    host::Task delayslideritembay(int value);                     ///< long flight, 10 s + 3 s a level, then 3 s

private:
    enum class Powerup { Hoverboard, Magnet, DoubleCoins, Sneakers, LongFlight };
    host::Task runTimer(Powerup which);
};
