#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

/// The run camera's follow point. In the menu its own animation controller
/// moves it (the menu view, then the move to the run view, whose last event
/// calls `playallgame`); during a run it follows the runner with damping, a
/// height that the runner's situation changes, and a soft or exact z-follow.
/// It never turns: the camera body looks at the look-at target.
class Perencamera : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Perencamera>> managerscen;
    static inline host::ClassValue<float> heightDamping{2};         ///< rate of the vertical follow, 1/s
    static inline host::ClassValue<float> heightDamping2{3};        ///< rate of the soft z-follow, 1/s
    static inline host::ClassValue<bool> isfolowwenstartnew{false}; ///< the run follow is on

    host::Ref<host::GameObject> target;    ///< the object followed (the runner)
    float height = 3;                      ///< vertical offset above the target
    float height1 = 0;                     ///< sideways (x) offset from the target
    float heightDamping1 = 2;              ///< rate of the sideways follow, 1/s
    host::Ref<host::GameObject> EffctsFly; ///< shown during long flights

    float distance = 10;      ///< behind the target along z in the exact follow (5 on start)
    float height2 = -5;       ///< z offset from the target in the soft follow
    bool isfolowsoll = true;  ///< soft (damped) z-follow; exact when false
    bool alow = true;         ///< `playallgame` may run
    host::Ref<host::Animator> amin;  ///< the camera point's own controller

    /// The altitude rule: above this the camera rides lower over the runner...
    static constexpr float highY = 5;
    /// ...and from here up to `highY` at the usual height.
    static constexpr float roofY = 4;
    /// The swing's pace, units of distance a second (0.4 every 0.02 s).
    static constexpr float swingPace = 20;

    void start() override;
    /// After every per-frame update, so it follows where the runner went this frame.
    void lateUpdate() override;

    /// Starts the run camera: the runner on the track, the run's time scale,
    /// the start move and the follow. Ignored while a start is in progress.
    void playallgame();
    /// A flight rises: slow vertical follow.
    void GetItemFly() { heightDamping = 1; }
    /// The climb is over: a quicker vertical follow 2 s later.
    void DeleteIItemFly() { startTask(delay()); }
    void ShowEffcts(bool value);
    /// Animation event: the replay of the move has begun.
    void locktheagain();
    /// Animation event: the intro scenery goes.
    void HidemapItro();
    /// Animation event: the game flow's own animation may play.
    void OpenUIAnimation();
    /// Animation event with no effect.
    void StartMuvingBus() {}
    /// The game-over wait of the camera: one second, nothing else.
    host::Task delayfolowcameradie();

    // The timed tasks of a run start.
    host::Task checkstart();
    host::Task delaydisball();
    host::Task folowTaget();

private:
    host::Task delay();
    float handover_ = 0;  // z the exact follow still owes the soft one, fading out
    float shownDistance_ = 5;  // the distance the exact follow places the point at
};
