#pragma once
#include "platform/Engine.h"

/// Named music and effect players.
class Soundmanager : public host::Component {
public:
    static inline host::Ref<Soundmanager> soundmanager;
    static inline float pitchsound = 0.75f;  ///< pitch of the next coin chime

    void start() override;

    /// The swipe sound of a lane change, jump or roll.
    void PlaySwipe();
};
