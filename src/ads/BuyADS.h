#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"

/// The earn-coins panel: rewards for things done outside the game. Every
/// offer first checks that the device is online; offline a notice slides in
/// and out. The one reward paid is for opening another app's store page.
class BuyADS : public host::Component {
public:
    static inline host::ClassValue<host::Ref<BuyADS>> Instance;
    using Object = host::Ref<host::GameObject>;
    using Label = host::Ref<ui::Text>;

    std::vector<Object> lisapp;      ///< the app list; entries tagged "appios" are hidden on start
    Object showbtn;                  ///< the log-in-to-get-coins offer
    Object showbtnss;                ///< the information strip, parked above the screen when not in use
    Object showbtnssnotinternet;     ///< the no-internet notice
    host::Ref<host::Animator> aminnotinternet;  ///< the notice's controller: state "open", flag "open"
    host::Ref<host::Animator> amin;             ///< the strip's controller: state "open", flag "open"
    Label Information;               ///< the strip's text
    Label GetEarm;                   ///< "You Got" or "Log to get coin"
    Object shopearm;                 ///< the earn-coins page of the shop
    Label textkey, texcoin;          ///< stored keys and coins

    bool alow = true;                ///< no strip is playing
    bool continuedjumptolink = true; ///< a store link may be opened (false for 3 s after one was)
    std::string valuecoin;           ///< the coin reward of the app entry chosen last, as text

    void start() override;
    void onDisable() override;

    void Getvaluue(const host::Ref<ui::Text>& value);
    /// Opens the store page `Geturl` once online and pays `valuecoin` coins.
    void jumptolink(const std::string& Geturl);
    void Earm_tovide();
    void StartAnimation(const std::string& value);
    void StartAddcoinToLogFacebook(const std::string& value);
    void Showtxt(bool alow);
    void Showbtn();
    void showText();
    void Openshow() {}

    /// Seconds a store link stays locked after it opened.
    static constexpr double kLinkLock = 3;

private:
    host::Task jump(std::string url);
    host::Task payment();
    host::Task earnVideo();
    host::Task startAnimation(std::string value);
    host::Task StartAnimationdelay(std::string value);
    host::Task offline();
    void refresh();
};
