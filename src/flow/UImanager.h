#pragma once
#include <string>

#include "platform/Engine.h"

/// The game flow and HUD. Until the flow's screens exist, the operations the
/// runner and the chaser call count their calls, so a run's death can be seen;
/// `Lost` also keeps the profile as the flow does.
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

    void start() override;

    /// The runner has died: ends the tutorial, saves the best score and the run's coins.
    void Lost();
    // Power-up timer bars started by the runner; the arguments do not affect them.
    host::Task delayslideritem(int value, std::string nameitem);
    host::Task delayslideritemhut(int value);
    host::Task delayslideritemx2(int value);
    host::Task delayslideritemgiay(int value);
    host::Task delayslideritembay(int value);
};
