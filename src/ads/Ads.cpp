/*
 * Initialises the adverts service, then requests the top banner.
 */
#include "ads/Ads.h"

void Ads::start() {
    host::Adverts& adverts = host::services().adverts();
    adverts.initialise();
    adverts.showBanner(host::BannerPosition::Top, host::BannerSize::Smart);
}
