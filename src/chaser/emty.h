#pragma once
#include "platform/Engine.h"

/// The chaser.
class emty : public host::Component {
public:
    static inline host::Ref<emty> emtyplayer;
    static inline int die = 0;               ///< stumble counter; 2 is a catch
    static inline bool alowcallhere = false; ///< a stumble may call the chaser
    static inline bool isactac = false;      ///< closing in at run start
};
