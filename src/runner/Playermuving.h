#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

/// The runner: forward motion and score, three lanes, jump and roll.
/// Forward motion moves the transform; sideways and vertical motion go through
/// the rigid body's velocity and the world gravity.
class Playermuving : public host::Component {
public:
    static inline host::Ref<Playermuving> player;  ///< set on start
    static inline bool isplay = false;             ///< a run is in progress
    static inline float speedmuving = 15;          ///< forward speed, units per scaled second

    /// A capsule along y; centre in the runner's own axes.
    struct CapsuleShape {
        host::vec3 center;
        float radius;
        float height;
    };
    static constexpr CapsuleShape standingShape{{0, -0.08f, 0}, 0.46f, 1.77f};
    static constexpr CapsuleShape lowShape{{0, -0.45f, 0}, 0.46f, 1.0f};
    /// World gravity after a normal jump, during a super-sneakers jump, and from
    /// the top of a super-sneakers jump on.
    static constexpr host::vec3 jumpGravity{0, -40, 0};
    static constexpr host::vec3 sneakersGravity{0, -15, 0};
    static constexpr host::vec3 sneakersTopGravity{0, -9.8f, 0};

    // Fetched on start.
    host::Ref<host::Rigidbody> rb;
    host::Ref<host::CapsuleCollider> capsule;
    host::Ref<host::GameObject> head;

    // Scene-configured.
    host::Ref<host::GameObject> playermodol;      ///< the visible model; follows the runner
    host::Ref<host::Animator> animationPlayer;    ///< the model's controller (the model's own if unset)
    host::Ref<host::GameObject> downvan;          ///< board shown under a rolling runner
    host::Ref<host::GameObject> checkdie;         ///< kept at the runner while the board is on
    host::Ref<host::GameObject> van, vangau, vangirl;  ///< board visuals of the three characters

    // Motion state.
    float mainvectory = 20;      ///< sideways speed of a lane change, units/s
    float poinstart = 0;         ///< x where the current lane change began
    int stylemuving = 0;         ///< direction of the current lane change: 1 toward +x, 0 toward -x
    float lastvectoryx = 0;      ///< sideways velocity of the last lane change
    bool alowjupm = true;        ///< a jump may start
    bool delayleftright = false; ///< after-flight guard
    bool touchtheship = false;   ///< a side bump took over the lane change
    float savethetranformcheckformuvingvoin = 0;  ///< z from which the score counts
    float timeagainanimation = 0;                 ///< seconds in the menu pose near the start

    void start() override;
    void update() override;

    // Commands of the input; each does nothing when its preconditions fail.
    host::Task Muvingleft();   ///< lane change toward +x
    host::Task Muvingright();  ///< lane change toward -x
    void Jump();
    host::Task Muvingdow();    ///< roll; a fast drop when airborne

    /// Snaps to the nearest lane centre once sideways motion has stopped, and stands upright.
    host::Task backtotruposison();
    void runamin();  ///< leaves the jump pose; the chaser leaves its jump too
    void jupamin();  ///< enters the jump pose
    /// Recomputes the run's score from the distance run, weighted by `value` (the time scale).
    void Getscore(float value);

    host::Task jumptoleftorright(std::string style);  ///< lane-change pose by name
    host::Task CheckStop();
    host::Task FixJump();
    host::Task delayforjumpdow();

    void setCapsule(const CapsuleShape& shape);
    /// Shows or hides the board visuals of the three characters.
    void SetVan(bool on);

    void onCollisionEnter(const host::Collision& c) override;
    void onCollisionStay(const host::Collision& c) override;

    // Helpers shared by the runner's files.
    host::vec3 position() const { return transform().position(); }
    void setPosition(const host::vec3& p) { transform().setPosition(p); }
    host::vec3 velocity() const { return rb ? rb->velocity() : host::vec3(0); }
    void setVelocity(const host::vec3& v) {
        if (rb) rb->setVelocity(v);
    }
    void setFlag(const char* name, bool on) {
        if (animationPlayer) animationPlayer->setBool(name, on);
    }

private:
    void updateMenu();
    void updateRun();
    void playSwipe();
};
