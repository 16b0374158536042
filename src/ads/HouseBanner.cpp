/*
 * Lights or hides the tip strip on each update: it shows while the advert service has its banner
 * up, the player has not dismissed it and nothing covers the main menu. The tip follows from the
 * unscaled clock alone.
 */
#include "ads/HouseBanner.h"

#include "flow/UImanager.h"
#include "runner/Playermuving.h"

const std::vector<std::string>& HouseBanner::tips() {
    static const std::vector<std::string> list = {
        "Tip: swipe up to jump barriers, down to roll under them",
        "Tip: double tap during a run to ride a hoverboard",
        "Tip: keys revive you where you fell",
        "Tip: upgrades in the shop make power-ups last longer",
        "Tip: a magnet pulls in the coins of every lane",
        "Tip: bump the side of a train twice and the pursuer catches you",
    };
    return list;
}

namespace {
bool shows(const UImanager::Object& o) { return o && o->activeInHierarchy(); }

// The main menu is up with nothing opened over it.
bool onTheMenu() {
    UImanager* flow = UImanager::uimanager.get();
    return !Playermuving::isplay && flow && shows(flow->panelmain) && !shows(flow->showsetting) && !shows(flow->shoppanel) &&
           !shows(flow->showbuyvaninthemain);
}
} // namespace

void HouseBanner::update() {
    const bool up = host::services().adverts().bannerUp() && !dismissed && onTheMenu();
    if (strip && strip->activeSelf() != up) strip->setActive(up);
    if (!up || !tip) return;
    const auto& list = tips();
    // Whole tip periods so far, wrapped by the list size: at 50 s, 50 / 8 gives 6, and 6 % 6 is
    // the first tip again.
    const auto which = static_cast<std::size_t>(host::time().unscaledTime() / kTipSeconds) % list.size();
    if (tip->text != list[which]) tip->text = list[which];
}

void HouseBanner::Dismiss() {
    // Without this flag the next update() could light the strip again.
    dismissed = true;
    if (strip) strip->setActive(false);
}
