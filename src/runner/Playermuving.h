#pragma once
#include <string_view>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

/// The runner: forward motion and score, three lanes, jump and roll, contacts,
/// and the power-ups' effects on it. Forward motion moves the transform;
/// sideways and vertical motion go through the rigid body's velocity and the
/// world gravity.
class Playermuving : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Playermuving>> player;  ///< set on start
    static inline host::ClassValue<bool> isplay{false};             ///< a run is in progress
    static inline host::ClassValue<float> speedmuving{15};          ///< forward speed, units per scaled second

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
    host::Ref<host::Animator> animationPlayer;    ///< the model's controller
    host::Ref<host::GameObject> downvan;          ///< board shown under a rolling runner
    host::Ref<host::GameObject> checkdie;         ///< kept at the runner while the board is on
    std::vector<host::Ref<host::GameObject>> Allplayer;  ///< the character models
    // Power-up visuals.
    host::Ref<host::GameObject> van, vangau, vangirl;               ///< boards of the three characters
    host::Ref<host::GameObject> baycao;                             ///< jetpack
    host::Ref<host::GameObject> baycaodai, baycaodai1, baycaodai2;  ///< long flight
    host::Ref<host::GameObject> giayleft, giayrigh;                 ///< super sneakers
    host::Ref<host::GameObject> magnet, magnet1, magnet2;
    host::Ref<host::GameObject> itemeffct;                          ///< pickup flash
    host::Ref<host::GameObject> Rightcheck, LeftCheck;              ///< side objects, off during flights
    /// Parents of the board models, one child per board.
    host::Ref<host::GameObject> vantranform, vantranformgau, vantranformgirl, vantranformdown;
    std::vector<host::Ref<host::GameObject>> vantranformlist, vantranformlistgau, vantranformlistgirl,
        vantranformdownlist;
    /// Foot anchors of the sneakers, per character.
    host::Ref<host::GameObject> tagettranformgiayleft, tagettranformgiayright;
    host::Ref<host::GameObject> tagettranformgiayleftgirl, tagettranformgiayrightgirl;
    host::Ref<host::GameObject> tagettranformgiayleftgau, tagettranformgiayrightgau;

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
    bool allowcall = true;                        ///< a jetpack pickup is accepted
    bool alowcallvan = true;                      ///< a hoverboard crash may start
    host::vec3 gocquay{0};                        ///< Euler angles saved when a board starts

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

    // Contacts, stumbles and death.
    void onCollisionEnter(const host::Collision& c) override;
    void onCollisionStay(const host::Collision& c) override;
    void onCollisionExit(const host::Collision& c) override;
    void onTriggerEnter(host::Collider& other) override;
    void onTriggerStay(host::Collider& other) override;
    void onTriggerExit(host::Collider& other) override;
    /// Death: the run ends and the loss is reported.
    void enterthedie();
    /// The death pose without reporting the loss (the revive offer opens).
    void Enterdieinfart();
    void backtodie();  ///< puts `checkdie` at the runner
    host::Task delayanimationwentouchtheship();
    /// Push-backs to the lane where the last lane change began.
    host::Task backlastpositionright();
    host::Task backlastpositionleft();
    host::Task OntheCasth();  ///< held by the chaser
    void Inthecatch();        ///< the model turns to face the chaser
    /// After a catch, keeps the caught pose for about a second while no run is in progress.
    host::Task DelaytoFixAnimation();
    void gamelost();
    void Chết_Rồi();

    // Power-ups.
    void SetVan(bool on);      ///< board visuals of the three characters
    void SetFLyLong(bool on);  ///< long-flight visuals
    host::Task EffectWenHavaeItem();  ///< pickup flash
    void GetGiay();      ///< super sneakers on
    void GetIkmagnet();  ///< coin magnet on
    /// A power-up ends: clears the flag `nameitemanimation` and undoes `nameitem`'s effect.
    void stopanimationitem(const std::string& nameitemanimation, const std::string& nameitem);
    host::Task delaydestroiitem();           ///< jetpack flight
    host::Task exitdelaydestroiitem();       ///< jetpack end
    host::Task delaydestroiitemlong();       ///< long flight
    host::Task exitdelaydestroiitemlong();   ///< long-flight end
    host::Task delayfordestroiitemmain();    ///< hoverboard on, if one is owned
    void setalowvan();                       ///< spends a board and starts the ride
    host::Task checkhaveitemvan();           ///< hoverboard crash
    void ExitAllItem();                      ///< power-up visuals off at a head-on death

    // Menu pose, restart, revive.
    /// Where the model stands in the menu pose, in world units.
    static constexpr host::vec3 menuPose{-1.25f, 0, -7};
    /// How far a revive on the spot lifts the runner before it drops back.
    static constexpr float reviveLift = 4;
    host::vec3 posisonanimation{0};        ///< where the model is put (menu, then track)
    host::vec3 rotationanimation{0};       ///< the model's pose rotation, Euler degrees
    float tranformformuvingwendie = 0;     ///< how far the track jumps ahead at a restart
    host::Ref<host::GameObject> biinhxit1, biinhxit2;  ///< menu props, hidden when a run starts

    void playagainanimation();  ///< model to the menu pose
    void OpenMenu3D();
    void loadinganimation();    ///< everything re-initialised for the main menu
    host::Task delayFixposition();
    /// At a run start the model travels from wherever it stands onto the body,
    /// eased over `seconds`, so it is on the body when the run begins.
    host::Task glideModelToBody(float seconds);
    void muvingtomodelonthestart();  ///< the model turns away from the camera at a run start
    void intheplaysceenmain();       ///< the runner stands on the track
    /// Restart after a death: 0 counts the score from the new place, 1 carries it on.
    host::Task playagain(int vlalue);
    void clicontheplayagainseleckey();
    void playnowthehere();  ///< revive on the spot
    void OurtCut();
    host::Task delayourtcut();
    void fixanimation();
    void PauseGame();
    void ExitPause();
    /// The model named like the selected character, or null.
    host::GameObject* GetojectPlayer();
    /// Shows the selected character's model and hangs the sneakers at its feet.
    void setTranformitem();
    /// Shows the selected board on every board holder.
    void loaddatavan();

    // Helpers shared by the runner's files.
    host::vec3 position() const { return transform().position(); }
    void setPosition(const host::vec3& p) { transform().setPosition(p); }
    host::vec3 velocity() const { return rb ? rb->velocity() : host::vec3(0); }
    void setVelocity(const host::vec3& v) {
        if (rb) rb->setVelocity(v);
    }
    void setFlag(host::ParamId name, bool on) {
        if (animationPlayer) animationPlayer->setBool(name, on);
    }
    /// The colliders of the runner object and of its "head".
    void setCollidersEnabled(bool on);

private:
    void putOnTrack();
    void updateMenu();
    void updateRun();
    void playSwipe();
    /// A change issued while another is still moving waits for it to finish.
    host::Task waitForSidewaysStop();
    /// Starts the sideways move of a lane change at speed `vx`.
    void beginLaneChange(float vx, int style, const char* pose, const char* boardPose);
    /// The chaser counts a stumble, blocks the next for a moment and closes in.
    void callChaser();
    void setDeathFlags();

    // Touching a trigger: a handler per tag; `inRunOnly` ones only while a run is on.
    struct TriggerHandler {
        std::string_view tag;
        bool inRunOnly;
        void (Playermuving::*handle)(host::GameObject&);
    };
    static const TriggerHandler kTriggerHandlers[];
    /// A board ride ends: the model upright, the boards hidden, the ride and its flag off.
    void endBoardRide();
    /// Shows the pickup effect, plays the pickup sound and removes the pickup.
    void takePickup(host::GameObject& o);
    void enterBackmap(host::GameObject&);
    void enterDown(host::GameObject&);
    void enterDowleft(host::GameObject&);
    void takeCoin(host::GameObject& o);
    void takeSneakers(host::GameObject& o);
    void takeDoubleCoins(host::GameObject& o);
    void takeMagnet(host::GameObject& o);
    void takeJetpack(host::GameObject& o);
    void takeMysteryBox(host::GameObject& o);
    void takeKey(host::GameObject& o);
    void takeLongFlight(host::GameObject& o);
    void takeBoard(host::GameObject& o);

    // Objects whose trigger was handled in the current physics step.
    std::uint64_t triggersStep = 0;
    std::vector<host::Ref<host::GameObject>> triggersThisStep;
    void setModelEuler(const host::vec3& e);
};
