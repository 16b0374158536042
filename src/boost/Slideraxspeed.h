#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

/// The max-speed meter on the HUD and its dash. Every coin adds 0.005 to the
/// charge, sends a coin icon flying to the needle and plays its chime from the
/// next of 20 emitters; a full meter tapped (or Shift, E, a controller's Y)
/// starts a 10 s dash at double speed that drains it. Icons and emitters are
/// made once at start and reused.
class Slideraxspeed : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Slideraxspeed>> instance;
    static inline host::ClassValue<bool> IntheuseingItem{false};  ///< a dash is running (false on start)

    static constexpr int kIcons = 15;
    static constexpr int kEmitters = 20;
    static constexpr float kStep = 0.005f;       ///< charge of one coin
    static constexpr float kDrain = 0.01f;       ///< charge taken at each 0.1 s step of a dash
    static constexpr float kChargeTurn = -0.9f;  ///< needle degrees about z per coin
    static constexpr float kDrainTurn = 1.8f;    ///< needle degrees about z per dash step
    static constexpr int kDashSteps = 100;
    static constexpr float kRestFov = 75, kWideFov = 100;

    // Scene-configured.
    host::Ref<host::GameObject> _showmaxspeed;          ///< the smashing volume (a box collider), on during a dash
    host::Ref<ui::Image> _imgshowmaxspeed;              ///< the meter; its fill is the charge
    host::Ref<ui::Text> _Showloaddelay;                 ///< the charge in whole percent
    host::Ref<host::GameObject> _kim;                   ///< the needle; the icons fly to it
    host::Ref<host::GameObject> makeintance;            ///< the icons' template and the anchor where free ones wait
    host::Ref<host::GameObject> maxspeedojectanimator;  ///< "value": 1 full, 2 dash, 3 over or reset
    host::Ref<host::GameObject> effctpaler;             ///< the ball of a dash, carrying BollEffcts
    host::Template coin;                                ///< one coin-sound emitter (a sound player)
    host::Ref<host::GameObject> imgposition;            ///< kept over the runner on screen
    host::Ref<ui::RectTransform> rectranform;           ///< the HUD's rectangle, for screen coordinates

    // Set by the code.
    std::vector<host::Ref<host::GameObject>> Hidecoin;        ///< free flying icons
    std::vector<host::Ref<host::GameObject>> HidecoininGame;  ///< the emitters, children of the runner
    int value = 0;                                            ///< the emitter the next coin plays
    host::Ref<host::GameObject> player;                       ///< the character model of the running dash

    void start() override;
    /// Tracks the runner on screen; the dash key does what a tap on the meter does.
    void update() override;

    /// A coin charges the meter and plays its chime from the next emitter.
    void Getvalue();
    /// Starts a dash when the meter is full, unless a long flight is on.
    void ClicToMaxSpeed();
    /// A lost run empties the meter and stops a dash at its next step.
    void Getfalse();
    /// A flying icon has arrived: back to the anchor and the free list.
    void Muvingojecttotranform(host::GameObject& oject);

    /// The charge, 0 to 1 (the meter image's fill).
    float fill() const { return fill_; }
    /// Sets the charge (clamped) and the meter image; the label is left alone.
    void setFill(float f);
    /// Sets the charge as if coins had brought it there: label, and the full
    /// meter's animation at exactly 1 (for tests and scripts).
    void showCharge(float f);
    /// One pulse of the main camera's view: 75 widens to 100, 100 narrows to
    /// 75, anything between does nothing.
    host::Task fieldOfView();

private:
    host::Task playCoinSound(int emitter);
    host::Task dash();
    void turnNeedle(float degrees);
    void setMeterValue(int v);
    void enableMeterAnimator(bool on);
    void writeLabel(int percent);
    void trackRunnerOnScreen();
    float fill_ = 0;
    host::TaskId dash_;
    bool fovHeld_ = false;  // reduced motion left the dash's wider view out
};
