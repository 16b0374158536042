/*
 * Counts each request and updates the banner state before calling the matching hook, so a hook
 * already sees the new values.
 */
#include "platform/services/Adverts.h"

namespace host {

void Adverts::initialise() {
    ++requests_.initialise;
    onInitialise();
}

void Adverts::showBanner(BannerPosition where, BannerSize size) {
    ++requests_.banner;
    bannerUp_ = true;
    position_ = where;
    onBanner(where, size);
}

void Adverts::hideBanner() {
    ++requests_.hideBanner;
    bannerUp_ = false;
    onHideBanner();
}

void Adverts::showInterstitial() {
    ++requests_.interstitial;
    onInterstitial();
}

bool Adverts::showRewardedVideo() {
    ++requests_.video;
    // An unavailable video still counts as a request, but onVideo is not called.
    return videoAvailable() && onVideo();
}

} // namespace host
