// The track resets after a lost run, a revive, a hoverboard crash or a dash.
#include <algorithm>
#include <map>

#include "TrackFixture.h"

namespace {

using host::vec3;

struct Resets : TrackFixture {
    Resets() {
        finishStartUp();
        // Two stretches: checkshowx is 260 and a pattern has been placed at 196.
        for (int i = 0; i < 2; ++i) {
            putRunnerAt(Makesupway::checkshowx);
            h.frames(40);
        }
        h.frames(120);  // the stretches' coin layouts are done
    }

    /// Every obstacle on the track now, with its z.
    std::map<host::GameObject*, float> placedObstacles() {
        std::map<host::GameObject*, float> out;
        for (auto& o : gen().allemty)
            if (o->activeSelf()) out[o.get()] = z(o);
        return out;
    }
    /// At least one pickup listed by the coin layouts.
    void layPickups() {
        while (gen().ManagerAllitem.empty()) gen().startTask(gen().createallitem(240, 2));
    }
};

TEST_F(Resets, ALostRunClearsTheTrackAheadAndPutsTheRunnerBeforeTheTrigger) {
    Makesupway& m = gen();
    ASSERT_FLOAT_EQ(Makesupway::checkshowx, 260);
    putRunnerAt(250, 2.5f);
    h.frames(1);
    layPickups();
    std::vector<host::Ref<host::GameObject>> pickups(m.ManagerAllitem.begin(), m.ManagerAllitem.end());
    // A flight trail's pickup is not listed and stays.
    host::Ref<host::GameObject> trailPickup = &host::scene().instantiate(m.makeitembay, vec3(0, 15, 260), host::quat(1, 0, 0, 0));
    m.MapHowToPlay->setActive(true);
    const auto before = placedObstacles();
    ASSERT_FALSE(before.empty());
    const int oldPattern = m.placedpattern;
    const int firstResetCoin = m.valuecoinintance;
    ASSERT_LT(firstResetCoin, 250);

    Playermuving::isplay = true;
    m.startTask(m.MuvingbackAllemtyWendie());
    EXPECT_FALSE(Playermuving::isplay);
    h.frames(60);

    EXPECT_FALSE(Playermuving::isplay);
    const vec3 r = runner().transform().position();
    EXPECT_FLOAT_EQ(r.z, 215);
    EXPECT_NEAR(r.x, 0, 0.01);
    EXPECT_FALSE(m.MapHowToPlay->activeSelf());
    for (auto& p : pickups) EXPECT_FALSE(onTrack(p)) << "a listed pickup survived";
    EXPECT_TRUE(m.ManagerAllitem.empty());
    EXPECT_TRUE(onTrack(trailPickup));

    // A new pattern at 276; the old obstacles 300 back and off.
    const int n = m.placedpattern;
    EXPECT_NE(n, oldPattern);
    const auto& fresh = *m.patternList(n);
    EXPECT_NEAR(z(fresh[0]), 276, 0.01);
    for (auto [o, oldZ] : before) {
        if (std::find(fresh.begin(), fresh.end(), host::Ref<host::GameObject>(o)) != fresh.end()) continue;
        EXPECT_FALSE(o->activeSelf());
        EXPECT_NEAR(o->transform().position().z, oldZ - 300, 0.01);
    }
    // The reset coins come first, 16 beyond where the runner was, and are not cleared.
    const auto& first = m.ManagerAllcoin[static_cast<std::size_t>(firstResetCoin)];
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(z(first), 266);
    int active = 0;
    for (auto& c : m.ManagerAllcoin) active += c->activeSelf();
    EXPECT_EQ(active, m.valuecoinintance - firstResetCoin) << "only the coins laid after the reset are out";
}

TEST_F(Resets, AReviveStopsTheRunFor022SecondsThenResumesItThirtyBeforeTheTrigger) {
    Makesupway& m = gen();
    Playermuving::speedmuving = 0;
    Playermuving::isplay = true;
    putRunnerAt(250);
    m.startTask(m.MuvingbackAllemtyWenhaveitemVan(false));
    EXPECT_FALSE(Playermuving::isplay);
    EXPECT_FALSE(m.alowback);
    h.frames(12);  // 0.2 s
    EXPECT_FALSE(Playermuving::isplay);
    h.frames(6);
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_FLOAT_EQ(runner().transform().position().z, Makesupway::checkshowx - 30);
    EXPECT_FALSE(m.alowback);
    h.frames(15);
    EXPECT_TRUE(m.alowback);
    EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(Resets, AHoverboardCrashLeavesTheRunFlagToTheRunnerUntilTheMainStep) {
    Makesupway& m = gen();
    Playermuving::speedmuving = 0;
    Playermuving::isplay = false;  // the runner's crash has stopped the run
    m.startTask(m.MuvingbackAllemtyWenhaveitemVan(true));
    h.frames(6);
    EXPECT_FALSE(Playermuving::isplay);
    Playermuving::isplay = true;
    h.frames(3);
    EXPECT_TRUE(Playermuving::isplay) << "the reset does not stop a hoverboard run";
    h.frames(12);
    EXPECT_TRUE(Playermuving::isplay);
}

TEST_F(Resets, ASecondCrashWithinTheLockIsIgnoredAndALaterOneResetsAgain) {
    Makesupway& m = gen();
    Playermuving::speedmuving = 0;
    Playermuving::isplay = true;
    // Every reset that runs hides the tutorial piece at its main step (about 0.23 s in).
    m.startTask(m.MuvingbackAllemtyWenhaveitemVan(true));
    h.frames(18);  // 0.3 s
    m.MapHowToPlay->setActive(true);
    m.startTask(m.MuvingbackAllemtyWenhaveitemVan(true));
    h.frames(12);  // 0.5 s after the first
    m.startTask(m.MuvingbackAllemtyWenhaveitemVan(true));
    h.frames(6);   // 0.6 s: the second would have run its main step by now
    EXPECT_TRUE(m.MapHowToPlay->activeSelf()) << "the crash within the lock reset the track";
    h.frames(12);  // 0.8 s
    EXPECT_FALSE(m.MapHowToPlay->activeSelf()) << "the crash after the lock did not reset the track";
}

}  // namespace
