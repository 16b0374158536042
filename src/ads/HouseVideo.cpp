/*
 * Plays a timed card as the rewarded video and revives the runner when it ends or is skipped.
 * watch asks the flow first, then the adverts service, and only then starts the play task; Skip
 * merely sets a flag which that task reads on its next frame. The ready mark stays off while a
 * card plays.
 */
#include "ads/HouseVideo.h"

#include <cmath>
#include <string>

#include "flow/UImanager.h"
#include "runner/Playermuving.h"

host::GameObject* HouseVideo::readyMark() const {
    UImanager* flow = UImanager::uimanager.get();
    // Two children at least, because the mark is child 1.
    if (!flow || !flow->_btnvexilAds || flow->_btnvexilAds->transform().childCount() < 2) return nullptr;
    return &flow->_btnvexilAds->transform().child(1).gameObject();
}

void HouseVideo::update() {
    host::GameObject* mark = readyMark();
    if (!mark) return;
    const bool ready = !playing_ && host::services().adverts().rewardedVideoAvailable();
    if (mark->activeSelf() != ready) mark->setActive(ready);
}

void HouseVideo::watch() {
    UImanager* flow = UImanager::uimanager.get();
    // Only while the revive offer is up: a late tap must not revive a run that is over.
    if (playing_ || !flow || !flow->panelseleckey || !flow->panelseleckey->activeInHierarchy() || Playermuving::isplay) return;
    flow->GetVexilAds();
    // The flow sets this when it accepts the tap; without it no video is requested.
    if (!flow->_continuedMuvingWenCliCads) return;
    if (!host::services().adverts().showRewardedVideo()) {
        // No video after all: the offer has stopped for it, so revive anyway.
        flow->Playnow();
        return;
    }
    startTask(play());
}

void HouseVideo::Skip() {
    if (playing_ && skip && skip->activeSelf()) skipped_ = true;
}

host::Task HouseVideo::play() {
    playing_ = true;
    skipped_ = false;
    if (card) card->setActive(true);
    if (skip) skip->setActive(false);
    const double begin = host::time().unscaledTime();
    for (;;) {
        const double played = host::time().unscaledTime() - begin;
        // Rounded up, so 14.2 s left shows 15 and 0 appears only at the end.
        if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, kLength - played))));
        if (progress) progress->setValue(static_cast<float>(played / kLength));
        if (skip && played + 1e-6 >= kSkippableAfter && !skip->activeSelf()) skip->setActive(true);
        if (skipped_ || played + 1e-6 >= kLength) break;
        // A zero wait resumes on a later frame.
        co_await host::wait::unscaledSeconds(0);
    }
    if (card) card->setActive(false);
    playing_ = false;
    // Looked up and tested again, because the flow may have gone or dropped the offer during the
    // card.
    if (UImanager* flow = UImanager::uimanager.get())
        if (flow->_continuedMuvingWenCliCads) flow->Playnow();
}
