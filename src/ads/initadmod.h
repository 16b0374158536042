#pragma once
#include "platform/Engine.h"

/// Advert hooks of the game flow. Adverts are not served yet; see UImanager.h
/// for the list of hooks waiting for a body.
class initadmod : public host::Component {
public:
    static inline host::ClassValue<host::Ref<initadmod>> instance;
    void start() override { instance = this; }
    void ShowFullNowOnOpenGame() {}
    void ShowBanerOnPlayGame() {}
    /// Full-screen adverts asked of the advertising package; nothing is shown
    /// or sent yet, the requests are only recorded.
    static inline host::ClassValue<int> interstitialRequests{0};
    /// The advertising package's full-screen advert; the game never waits for it.
    static void ShowInterstitial() { ++interstitialRequests; }
};
