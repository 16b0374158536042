#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"

/// The pause panel: pausing sets the time scale to 0; resuming shows the 3-2-1
/// countdown, after which the game runs on at the time scale it had.
class inthepanelpause : public host::Component {
public:
    static inline host::ClassValue<host::Ref<inthepanelpause>> pauses;
    static inline host::ClassValue<float> datatime{0};   ///< the time scale saved at the last pause
    static inline host::ClassValue<bool> ispause{false}; ///< the settings were opened from the pause panel

    using Object = host::Ref<host::GameObject>;
    Object panelpause;
    Object panelshowitem;  ///< the HUD group hidden while paused
    Object panelmain;      ///< the main menu, reused to show the settings
    Object panelseting;
    Object btnMe, btnbuyvan, btnsetinginthemain, btnopenshopinthemain, tabplaymain;
    Object showtextwhait;  ///< the countdown object, carrying Delaystart
    host::Ref<host::Animator> amindelay;
    host::Ref<ui::Text> delaysecon;
    int delaysecons = 3;

    void start() override;
    /// Only in a run that is up to speed and not counting down.
    void pause();
    void Resume();
    void OnenMenuSetting();
    void closemenuseting();
    void showdelaytext();
    /// A countdown that stops the runner instead of the time scale; nothing
    /// in the game starts it.
    host::Task delayforBack();
};

/// The resume countdown on its object: its animation, running in unscaled
/// time, calls showdelaytext once a second.
class Delaystart : public host::Component {
public:
    static inline host::ClassValue<int> delaysecons{3};  ///< 3: no countdown is running
    host::Ref<ui::Text> delaysecon;

    void onEnable() override;
    /// Shows the count and counts down; at 0 the game runs again.
    void showdelaytext();
    /// Shows the count.
    void Getvalue();
};
