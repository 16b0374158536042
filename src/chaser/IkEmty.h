#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

/// Hand goals of the chaser's model: during a catch its hands reach for the grab
/// point on the selected character's model.
class IkEmty : public host::Component {
public:
    static inline host::ClassValue<host::Ref<IkEmty>> IKMAGNET;
    static inline host::ClassValue<float> iklegth{0};   ///< left-hand weight, 0 or 1
    static inline host::ClassValue<float> iklegth1{0};  ///< right-hand weight, 0 or 1

    host::Ref<host::Animator> animationPlayer;  ///< the chaser model's controller
    // Grab points on the three character models.
    host::Ref<host::GameObject> positionmangnetl;      ///< on "nvchinh"
    host::Ref<host::GameObject> positionmangnetlgirl;  ///< on "nvgirl"
    host::Ref<host::GameObject> positionmangnetlgau;   ///< on "nvgau"
    host::Ref<host::GameObject> maintaget;             ///< the selected character's grab point

    void start() override;
    /// Picks the grab point of the selected character; any other name keeps the last one.
    void sEttaget();
    /// Runs at each animation pass of `animationPlayer`.
    void OnAnimatorIK();
};
