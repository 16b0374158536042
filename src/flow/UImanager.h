#pragma once
#include "platform/Engine.h"

/// The game flow and HUD.
class UImanager : public host::Component {
public:
    static inline host::Ref<UImanager> uimanager;
    static inline int coinmuving = 0;     ///< the run's score
    static inline int coin = 0;           ///< coins collected in this run
    static inline int coinforuplv = 2000; ///< score of the next speed-up
    static inline bool selectkey = false; ///< the player chose to revive with keys
    static inline bool getvan = false;    ///< a hoverboard may be switched on by double tap (true on start)
};
