/*
 * Answers the social buttons with an online check run as a task. Offline, the notice plays through
 * amin; online, longin shows the panel in place of the login picture, and the reward offer is
 * settled from the stored flag. Disabling stops the notice and parks the sliding part out of
 * sight.
 */
#include "ads/fb.h"

#include "ads/OnlineCheck.h"

void fb::onCreate() {
    if (!host::engine().hasStore()) return;
    host::Store& store = host::store();
    if (!store.hasKey("alowgetcoin")) {
        store.setInt("alowgetcoin", 0);
        store.flush();
    }
}

void fb::onDisable() {
    if (amin) amin->setEnabled(false);
    promo::parkAboveScreen(showbtnss);
}

void fb::checkLogin() {
    if (isadspanel && PanelActip && PanelActip->activeInHierarchy()) startTask(waitASecond());
}

host::Task fb::waitASecond() { co_await host::wait::seconds(1); }

void fb::longin() { startTask(login()); }

host::Task fb::login() {
    bool online = false;
    co_await promo::checkOnline(online);
    if (!online) {
        co_await promo::noticeAnimation(amin);
        co_return;
    }
    for (const Object* o : {&PanelOnline, &cldt})
        if (*o)
            if (ui::Image* img = (*o)->getComponent<ui::Image>()) img->setEnabled(true);
    if (imglog) imglog->gameObject().setActive(false);
    if (PanelOnline) PanelOnline->setActive(true);
}

void fb::GetCoinInADS_Logto_Facebook() { startTask(rewardOffer()); }

host::Task fb::rewardOffer() {
    bool online = false;
    co_await promo::checkOnline(online);
    if (!online) {
        co_await promo::noticeAnimation(amin);
        co_return;
    }
    // onCreate stores 0 when the flag is absent, so the offer closes here unless the flag has
    // become 1; checkLogin then starts nothing.
    if (host::store().getInt("alowgetcoin") != 1) isadspanel = false;
}

void fb::Setscore(int value) {
    lastScore = host::Json(host::Json::Members{{"score", std::to_string(value)}});
    host::log("data ");
}
