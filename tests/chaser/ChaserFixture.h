#pragma once
// The real scene "mainlv" on the headless host, with the chaser and the runner's
// character models, and a run started by hand as the game flow would.
#include <gtest/gtest.h>

#include "boost/Slideraxspeed.h"
#include "cameras/folow.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "support/GameHarness.h"

class ChaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        adverts_ = host::services().adverts().requests().interstitial;
        // A clear track: the chaser's cases call the stumbles themselves, so the
        // generator is switched off before it lays trains in the runner's way.
        if (host::GameObject* track = game->scene().findAny("Makesupway")) track->setActive(false);
        game->frames(10);
        ASSERT_TRUE(Playermuving::player);
        ASSERT_TRUE(emty::emtyplayer);
        ASSERT_TRUE(UImanager::uimanager);
    }

    Playermuving& runner() { return *Playermuving::player; }
    emty& chaser() { return *emty::emtyplayer; }
    host::vec3 pos() { return runner().position(); }
    void frames(int n) { game->frames(n); }
    void seconds(double s) { game->frames(static_cast<int>(s * 60 + 0.5)); }
    template <class F> bool until(F done, double seconds) { return game->until(done, seconds); }
    /// The end of the revive offer puts the runner back on the track; cases that
    /// watch a catch, or restart the runner themselves, hold the flow.
    void holdFlow() { UImanager::uimanager->gameObject().setActive(false); }
    /// Times the flow was told the run is lost: each asks for an advert.
    int lostCalls() { return host::services().adverts().requests().interstitial - adverts_; }
    bool runnerFlag(const char* f) { return runner().animationPlayer && runner().animationPlayer->getBool(f); }
    bool chaserFlag(const char* f) { return chaser().amin && chaser().amin->getBool(f); }
    host::GameObject* con() { return chaser().con.get(); }

    /// A run as the game flow and the run camera start it: the chaser set back to
    /// 10 with its counter at 1, then its first close-in and stay.
    void startRun() {
        folow::distance = emty::backDistance;
        emty::die = 1;
        game->startRun(15, GameHarness::From::WhereItIs);
        chaser().startTask(chaser().animationrunplay());
    }
    /// What the runner does on a side bump that calls the chaser.
    void stumble() {
        chaser().startatact();
        chaser().startTask(chaser().alowcalltheactact());
        chaser().startTask(chaser().animationrunplay());
    }
    /// Runs until the chaser's first stay has ended and reset the counter.
    void waitFirstStay() { ASSERT_TRUE(until([] { return emty::die == 0; }, 6)); }

    std::unique_ptr<GameHarness> game;
    int adverts_ = 0;
};
