#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The 3D sign of the new-best screen: it slides toward its place and stops
/// within a unit of it.
class NewHighscore : public host::Component {
public:
    static inline host::ClassValue<host::Ref<NewHighscore>> newhigh;
    host::Ref<host::GameObject> getnewPosition;  ///< where the sign slides to

    void start() override { newhigh = this; }
    void update() override;
    /// Leaving the screen: the sign moves back 0.6 units, ready to slide in again.
    void backtotranform();
};
