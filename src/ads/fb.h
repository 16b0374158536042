#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"

/// The social network's component. No login is ever performed: it reports
/// that nobody is logged in, and its hooks for scores, sharing and avatars
/// do nothing.
class fb : public host::Component {
public:
    static inline host::ClassValue<host::Ref<fb>> checkloging;
    using Object = host::Ref<host::GameObject>;

    host::Ref<host::Animator> amin;   ///< the social panel's no-internet notice
    host::Ref<ui::Image> imglog;      ///< the login button's picture; hidden once online
    Object PanelOnline, cldt;         ///< shown or enabled once online
    Object PanelActip;                ///< the social activity panel
    Object showbtnss;                 ///< sliding part, parked above the screen when disabled
    bool isadspanel = true;           ///< the social reward offer is open

    void onCreate() override;
    void start() override { checkloging = this; }
    void onDisable() override;

    bool WhatIsLoggerIn() const { return false; }
    void checkLogin();
    void longin();
    void GetCoinInADS_Logto_Facebook();
    /// The score record a post would carry; only logged.
    void Setscore(int value);
    host::Json lastScore;  ///< the record Setscore built last
    void share() {}
    void Share() {}
    void moichoi() {}
    void iven() {}
    void isloging() {}
    void GetAvatarInpLAY() {}
    void InitCallback() {}

private:
    host::Task waitASecond();
    host::Task login();
    host::Task rewardOffer();
};
