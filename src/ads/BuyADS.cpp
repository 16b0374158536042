#include "ads/BuyADS.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ads/OnlineCheck.h"
#include "ads/fb.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "runstate/managerdata.h"

namespace {

// The whole number of coins a reward label holds; false for anything else,
// which pays nothing (a reward never takes coins).
bool wholeNumber(const std::string& text, int& out) {
    // The digit test refuses what strtol would let through, a sign or leading spaces: "250" gives
    // 250, while "-5", " 5" and "5 coins" give false and leave out untouched.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

void BuyADS::start() {
    Instance = this;
    for (const Object& app : lisapp)
        if (app && app->tag == "appios") app->setActive(false);
    // The offer shows only while the stored alowgetcoin is 0.
    if (showbtn && host::engine().hasStore()) showbtn->setActive(host::store().getInt("alowgetcoin") == 0);
}

void BuyADS::onDisable() {
    // A strip cut short by the closing panel would not reach its own reset, and with alow still
    // false later links and strips would be refused.
    alow = true;
    if (amin) amin->setEnabled(false);
    if (aminnotinternet) aminnotinternet->setEnabled(false);
    promo::parkAboveScreen(showbtnss);
    promo::parkAboveScreen(showbtnssnotinternet);
}

void BuyADS::Getvaluue(const host::Ref<ui::Text>& value) {
    if (value) valuecoin = value->text;
}

void BuyADS::jumptolink(const std::string& Geturl) {
    if (!alow) return;
    startTask(jump(Geturl));
}

// The strip is parked first so that it does not cover the notice. The task lasts as long as the
// notice, 3.5 s, so a caller awaiting it resumes once the notice is over.
host::Task BuyADS::offline() {
    promo::parkAboveScreen(showbtnss);
    co_await promo::noticeAnimation(aminnotinternet);
}

// url is taken by value because the task runs on after jumptolink has returned and its caller's
// string may be gone.
host::Task BuyADS::jump(std::string url) {
    bool online = false;
    co_await promo::checkOnline(online);
    if (!online) {
        co_await offline();
        continuedjumptolink = true;
        alow = true;
        co_return;
    }
    if (!continuedjumptolink) {
        // A tap while the last link is locked: it only re-arms.
        continuedjumptolink = true;
        alow = true;
        co_return;
    }
    continuedjumptolink = false;
    // Paid only for a page that was really handed to the browser.
    if (host::services().links().open(url)) startTask(payment());
    // Unscaled time, so the lock also runs out while the game's clock is slowed or stopped.
    co_await host::wait::unscaledSeconds(kLinkLock);
    continuedjumptolink = true;
    alow = true;
}

host::Task BuyADS::payment() {
    co_await host::wait::seconds(0.2);
    // A strip started since the link opened takes the reward's place.
    if (!alow) co_return;
    int coins = 0;
    // The coins first, so that the refresh shows them.
    if (wholeNumber(valuecoin, coins))
        if (managerdata* p = managerdata::manager.get()) p->savecoin(coins);
    refresh();
}

// Picks the counters to update by where the runner is: the panel's own labels from z -5 on,
// otherwise the shop's earn page, if that is open.
void BuyADS::refresh() {
    Playermuving* runner = Playermuving::player.get();
    if (runner && runner->position().z >= -5) showText();
    else if (shopearm && shopearm->activeInHierarchy())
        if (UImanager* flow = UImanager::uimanager.get()) flow->onpenshopEarm();
}

void BuyADS::Earm_tovide() { startTask(earnVideo()); }

host::Task BuyADS::earnVideo() {
    bool online = false;
    co_await promo::checkOnline(online);
    if (!online) co_await offline();
}

void BuyADS::StartAnimation(const std::string& value) {
    // Only the keys offer has a strip; any other text does nothing at all.
    if (value != "Get 3 keys") return;
    startTask(startAnimation(value));
}

host::Task BuyADS::startAnimation(std::string value) {
    bool online = false;
    co_await promo::checkOnline(online);
    if (!online) co_await offline();
    else co_await StartAnimationdelay(value);
}

// Goes straight to the strip, with no online check.
void BuyADS::StartAddcoinToLogFacebook(const std::string& value) { startTask(StartAnimationdelay(value)); }

host::Task BuyADS::StartAnimationdelay(std::string value) {
    if (!alow) co_return;
    alow = false;
    // Unlike the no-internet notice, the strip runs from its first frame,
    // with its texts already written.
    if (amin) amin->setEnabled(true);
    Showbtn();
    if (Information) Information->text = value;
    co_await promo::noticeAnimation(amin);
    refresh();
    alow = true;
}

void BuyADS::Showtxt(bool loggedIn) {
    if (GetEarm) GetEarm->text = loggedIn ? "You Got" : "Log to get coin";
}

void BuyADS::Showbtn() {
    if (fb* social = fb::checkloging.get()) Showtxt(social->WhatIsLoggerIn());
}

void BuyADS::showText() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner || runner->position().z <= -4) return;
    managerdata* p = managerdata::manager.get();
    if (!p) return;
    if (textkey) textkey->text = std::to_string(p->getkey());
    if (texcoin) texcoin->text = std::to_string(p->Getcoin());
}
