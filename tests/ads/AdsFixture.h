#pragma once
// The real scene with the main menu up, and taps on its buttons by name.
#include <gtest/gtest.h>

#include "ads/HouseBanner.h"
#include "ads/HouseVideo.h"
#include "platform/ui/UISystem.h"
#include "runner/RunnerFixture.h"

class AdsTest : public MenuTest {
protected:
    host::Adverts& adverts() { return game->engine->services().adverts(); }
    /// Taps the middle of the active UI element `name`; false when none is shown.
    bool tap(const char* name) {
        const auto rect = ui::findActiveElement(game->scene(), name);
        if (!rect) return false;
        in().pointerDown(rect->center());
        frames(1);
        in().pointerUp(rect->center());
        frames(1);
        return true;
    }
    /// A death as the runner's death routine reports it, and the offer open.
    void dieAndWaitForTheOffer() {
        Playermuving::isplay = false;
        flow().Lost();
        ASSERT_TRUE(until([&] { return active(flow().panelseleckey); }, 1));
    }
    /// The home button: the scene loads again, through the loading screen to the menu.
    void home() {
        flow().gotohome();
        frames(2);
        ASSERT_TRUE(until([&] { return active(flow().panelmain); }, 7));
        frames(1);
    }
    HouseVideo& video() { return *game->scene().findComponent<HouseVideo>(); }
    HouseBanner& banner() { return *HouseBanner::instance.get(); }
    double realNow() const { return game->engine->time().unscaledTime(); }
};
