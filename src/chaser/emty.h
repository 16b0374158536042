#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

/// The chaser. It is never simulated: a `folow` on its object keeps it behind the
/// runner, and this component changes the follow offsets to close in, to stay,
/// to fall back and to stand beside the runner in the catch pose. It counts the
/// runner's stumbles; two in close succession are a catch.
class emty : public host::Component {
public:
    static inline host::ClassValue<host::Ref<emty>> emtyplayer;
    static inline host::ClassValue<int> die{0};               ///< stumble counter, 1 on start; reaching 2 is a catch
    static inline host::ClassValue<bool> alowcallhere{false}; ///< a stumble may call the chaser (true on start)
    static inline host::ClassValue<bool> isactac{false};      ///< moved back at a restart, closing in again

    /// Follow distances and steps of the close-in and fall-back ramps.
    static constexpr float closeDistance = 2;
    static constexpr float backDistance = 10;
    static constexpr float catchDistance = 0.5f;
    static constexpr float closeStep = 0.2f;
    static constexpr float backStep = 0.1f;
    static constexpr int rampSteps = 100;
    /// The stay lasts this many 0.1 s ticks after the chaser has arrived.
    static constexpr int stayTicks = 31;

    host::Ref<host::Animator> amin;           ///< the chaser's own controller
    host::Ref<host::GameObject> con;          ///< child "pCylinder17": shown while the chaser is close
    host::Ref<host::GameObject> playertaget;  ///< what the chaser closes in on at run start (the runner)

    void start() override;
    void update() override;

    host::Task intheplay();         ///< closes in at run start
    host::Task animationrunplay();  ///< closes in, stays about 3.1 s, falls back
    void startatact();              ///< counts a stumble; the second in a row is a catch
    host::Task alowcalltheactact(); ///< blocks stumbles for 0.1 s
    void OnanimationCash();         ///< the catch pose beside the runner
    void exittheactack();           ///< a flight sends the chaser back
    void Agan();                    ///< placement for a restarted run
    void ResutTranformemty();       ///< undoes the catch pose

    /// The chaser jumps and lands together with the runner.
    void jump();
    void ExitJump();
    void OnthePause();
    void OntheResume();
    void actac();
    void actacisfolowplayer();

private:
    void setFlag(host::ParamId name, bool on);
};
