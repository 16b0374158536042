// The main scene wires every singleton the game's components reach for: a
// component that finds its singleton missing skips its work in silence, so a
// lost piece of wiring would otherwise go unseen.
#include <gtest/gtest.h>

#include <string>

#include "ads/fb.h"
#include "ads/initadmod.h"
#include "boost/Slideraxspeed.h"
#include "boost/goodCPU.h"
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "flow/NewHighscore.h"
#include "flow/UImanager.h"
#include "flow/autoscale.h"
#include "flow/inthepanelpause.h"
#include "intro/ManagernewSceen.h"
#include "intro/mapitro.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "support/GameHarness.h"
#include "track/Makesupway.h"

namespace {

struct Singleton {
    const char* name;
    bool (*present)();
};

#define SINGLETON(expr) Singleton{#expr, [] { return static_cast<bool>(expr); }}

TEST(MainScene, HasEverySingletonTheGameReachesFor) {
    GameHarness game;
    game.frames(3);
    const Singleton wired[] = {
        SINGLETON(managerdata::manager),       SINGLETON(Manageritem::mngitem),
        SINGLETON(Soundmanager::soundmanager), SINGLETON(Playermuving::player),
        SINGLETON(IKanimation::IKMAGNET),      SINGLETON(emty::emtyplayer),
        SINGLETON(IkEmty::IKMAGNET),           SINGLETON(Perencamera::managerscen),
        SINGLETON(Camerafolow::camfolowplayer), SINGLETON(Makesupway::makemap),
        SINGLETON(goodCPU::intance),           SINGLETON(Slideraxspeed::instance),
        SINGLETON(UImanager::uimanager),       SINGLETON(inthepanelpause::pauses),
        SINGLETON(autoscale::atsc),            SINGLETON(initadmod::instance),
        SINGLETON(mapitro::instance),          SINGLETON(ManagernewSceen::Intance),
        SINGLETON(fb::checkloging),
    };
    for (const Singleton& s : wired) EXPECT_TRUE(s.present()) << s.name << " is not wired by \"mainlv\"";

    // Still to come, each with the issue that brings it. When one is wired,
    // move it to the list above.
    struct Coming {
        Singleton singleton;
        int issue;
    };
    const Coming coming[] = {
        {SINGLETON(NewHighscore::newhigh), 14},
    };
    for (const Coming& c : coming)
        EXPECT_FALSE(c.singleton.present()) << c.singleton.name << " is wired now: move it to the wired list (issue "
                                            << c.issue << ")";
}

} // namespace
