#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TrackFixture.h"
#include "flow/UImanager.h"
#include "runstate/Tags.h"
#include "runstate/managerdata.h"

namespace {

using host::GameObject;
using host::vec3;

struct FlightTrails : TrackFixture {
    /// Active pool coins high above the track (the flight height), by position.
    std::vector<vec3> flightCoins() {
        std::vector<vec3> out;
        for (std::size_t i = 0; i < 298; ++i) {
            GameObject* c = gen().ManagerAllcoin[i].get();
            if (c && c->activeSelf() && c->transform().position().y > 10) out.push_back(c->transform().position());
        }
        return out;
    }
    GameObject& marker(int index) { return *gen().ManagerAllcoin[static_cast<std::size_t>(index)].get(); }
    /// Pickups cloned loose at height, by z.
    std::vector<GameObject*> highPickups() {
        std::vector<GameObject*> out;
        for (auto& o : h.scene().objects())
            if (o->activeSelf() && !o->destroying() && o->transform().position().y > 10 && o->name.find("(Clone)") != std::string::npos &&
                o->tag != tags::coin && !o->transform().parent())
                out.push_back(o.get());
        return out;
    }
};

// A jetpack pickup at z 200: rows from z 240 to 274, marker and pickups at z 276.
TEST_F(FlightTrails, JetpackRunOfRowsThenMarkerAndPickups) {
    finishStartUp();
    gen().startTask(gen().creacoinforitemfly(240));
    // Nothing shows until the whole run is laid.
    h.frames(3);
    EXPECT_TRUE(flightCoins().empty());
    h.frames(30);
    const std::vector<vec3> coins = flightCoins();
    ASSERT_EQ(coins.size(), 55u);
    std::map<float, int> perRow;
    for (const vec3& c : coins) {
        EXPECT_FLOAT_EQ(c.y, 14.5f);
        ++perRow[c.z];
    }
    EXPECT_EQ(perRow.begin()->first, 240);
    EXPECT_EQ(perRow.rbegin()->first, 276);
    EXPECT_EQ(perRow[274], 3);
    EXPECT_EQ(perRow[276], 1);  // the right lane's coin beside the marker
    GameObject& end = marker(298);
    EXPECT_EQ(end.name, names::coinend);
    EXPECT_TRUE(end.activeSelf());
    EXPECT_EQ(end.transform().position(), vec3(0, 14.5f, 276));
    const auto pickups = highPickups();
    ASSERT_EQ(pickups.size(), 3u);
    for (GameObject* p : pickups) EXPECT_FLOAT_EQ(p->transform().position().z, 276);
}

// "itemfly" 0: 150 coins from zs to zs + 298, in lanes of ten coins, turns bent.
TEST_F(FlightTrails, LongFlightTrailChangesLaneEveryTenCoins) {
    finishStartUp();
    gen().startTask(gen().createcoinforitemflylong(300));
    h.frames(2);
    std::vector<vec3> coins = flightCoins();
    ASSERT_EQ(coins.size(), 150u);
    std::sort(coins.begin(), coins.end(), [](const vec3& a, const vec3& b) { return a.z < b.z; });
    EXPECT_FLOAT_EQ(coins.front().z, 300);
    EXPECT_FLOAT_EQ(coins.back().z, 598);
    // The trail starts in the middle lane; the first draw comes at coin 10.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(coins[i].x, 0) << i;
    const std::set<float> xs{-2.5f, -1.25f, 0, 1.25f, 2.5f};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_FLOAT_EQ(coins[i].z, 300 + 2.0f * static_cast<float>(i));
        EXPECT_TRUE(xs.count(coins[i].x)) << coins[i].x;
        // Within a lane's ten coins nothing moves, but for the bend before a turn.
        if (i % 10 != 0 && i % 10 < 6) {
            EXPECT_FLOAT_EQ(coins[i].x, coins[i - i % 10].x) << i;
        }
    }
    // The bends: halfway to a neighbouring lane, a diagonal of three across the track.
    for (std::size_t i = 10; i < coins.size(); i += 10) {
        const float from = coins[i - 5].x, to = coins[i].x;
        if (from == to) {
            EXPECT_FLOAT_EQ(coins[i - 1].x, from) << i;
        } else if (from + to == 0) {
            const float d = to > from ? 1 : -1;
            EXPECT_FLOAT_EQ(coins[i - 3].x, -1.25f * d) << i;
            EXPECT_FLOAT_EQ(coins[i - 2].x, 0) << i;
            EXPECT_FLOAT_EQ(coins[i - 1].x, 1.25f * d) << i;
        } else {
            EXPECT_FLOAT_EQ(coins[i - 1].x, (from + to) / 2) << i;
            EXPECT_FLOAT_EQ(coins[i - 2].x, from) << i;
        }
    }
    GameObject& end = marker(299);
    EXPECT_EQ(end.name, names::coinendtem2);
    EXPECT_TRUE(end.activeSelf());
    EXPECT_FLOAT_EQ(end.transform().position().z, 598);
    EXPECT_EQ(gen().coinend.get(), &end);
    EXPECT_TRUE(gen().mb.empty());
    EXPECT_EQ(highPickups().size(), 3u);
}

TEST_F(FlightTrails, LongerTrailWithTheFlightUpgrade) {
    managerdata::manager->SaveDataItemFly(1);
    finishStartUp();
    gen().startTask(gen().createcoinforitemflylong(300));
    h.frames(2);
    EXPECT_EQ(flightCoins().size(), 195u);
}

// "itemfly" 4: 330 coins from a pool that hands out 298, so the trail takes its
// own first 32 coins again and starts 64 units later.
TEST_F(FlightTrails, ALongerTrailThanThePoolWrapsOntoItself) {
    managerdata::manager->SaveDataItemFly(4);
    finishStartUp();
    gen().startTask(gen().createcoinforitemflylong(300));
    h.frames(2);
    std::vector<vec3> coins = flightCoins();
    ASSERT_EQ(coins.size(), 298u);
    std::sort(coins.begin(), coins.end(), [](const vec3& a, const vec3& b) { return a.z < b.z; });
    EXPECT_FLOAT_EQ(coins.front().z, 300 + 2 * 32);
    EXPECT_FLOAT_EQ(coins.back().z, 300 + 2 * 329);
    host::Probes& probes = h.engine->probes();
    EXPECT_EQ(probes.get("trail.count").asNumber(), 298);
    EXPECT_EQ(probes.get("trail.first").asArray()[2].asNumber(), 364);
    EXPECT_EQ(probes.get("trail.last").asArray()[2].asNumber(), 958);
    const host::Json markers = probes.get("track.markers");
    EXPECT_EQ(markers["coinendtem2"]["pos"].asArray()[2].asNumber(), 958);
    EXPECT_TRUE(markers["coinendtem2"]["active"].asBool());
    EXPECT_FALSE(markers["coinend"]["active"].asBool());
}

// Levels have no top: a huge stored level lays a long trail but not one that
// takes the frame (or the count) past what can be laid.
TEST_F(FlightTrails, AHugeFlightLevelLaysATrailOfAtMostAMillionCoins) {
    for (const int level : {1'000'000, 2'147'483'647}) {
        h.engine->store().setInt("itemfly", level);
        for (auto& c : gen().ManagerAllcoin) c->setActive(false);
        finishStartUp();
        gen().startTask(gen().createcoinforitemflylong(300));
        h.frames(2);
        host::Probes& probes = h.engine->probes();
        EXPECT_EQ(probes.get("trail.count").asNumber(), 298) << level;
        EXPECT_EQ(probes.get("trail.last").asArray()[2].asNumber(), 300 + 2 * (1'000'000 - 1)) << level;
    }
}

// A turn from the left lane to the right one at coin 30 bends coins 27 to 29
// into a diagonal; the lanes are drawn, so lay trails until one turns so.
TEST_F(FlightTrails, ATurnAcrossTheTrackBendsTheThreeCoinsBeforeIt) {
    finishStartUp();
    bool seen = false;
    for (int tries = 0; tries < 200 && !seen; ++tries) {
        for (auto& c : gen().ManagerAllcoin) c->setActive(false);
        gen().startTask(gen().createcoinforitemflylong(300));
        h.frames(2);
        std::vector<vec3> coins = flightCoins();
        ASSERT_EQ(coins.size(), 150u);
        std::sort(coins.begin(), coins.end(), [](const vec3& a, const vec3& b) { return a.z < b.z; });
        if (coins[26].x != -2.5f || coins[30].x != 2.5f) continue;
        seen = true;
        EXPECT_FLOAT_EQ(coins[27].x, -1.25f);
        EXPECT_FLOAT_EQ(coins[28].x, 0);
        EXPECT_FLOAT_EQ(coins[29].x, 1.25f);
        for (int i = 20; i <= 26; ++i) EXPECT_FLOAT_EQ(coins[static_cast<std::size_t>(i)].x, -2.5f) << i;
        for (int i = 30; i <= 36; ++i) EXPECT_FLOAT_EQ(coins[static_cast<std::size_t>(i)].x, 2.5f) << i;
    }
    EXPECT_TRUE(seen) << "no trail turned from left to right at coin 30";
}

// The three pickups at the end of a trail are one row of its table, middle,
// left and right; over a few trails every row comes.
struct PickupTable {
    const char* what;
    bool longFlight;
    std::set<std::vector<std::string>> rows;
};
void PrintTo(const PickupTable& c, std::ostream* os) { *os << c.what; }

class TrailPickups : public FlightTrails, public ::testing::WithParamInterface<PickupTable> {};

TEST_P(TrailPickups, AreOneRowOfTheirTable) {
    const PickupTable& c = GetParam();
    finishStartUp();
    std::set<std::vector<std::string>> seen;
    for (int tries = 0; tries < 60 && seen.size() < c.rows.size(); ++tries) {
        if (c.longFlight) gen().startTask(gen().createcoinforitemflylong(300));
        else gen().startTask(gen().creacoinforitemfly(300));
        h.frames(c.longFlight ? 2 : 30);
        std::map<float, std::string> byX;
        for (GameObject* p : highPickups()) {
            byX[p->transform().position().x] = p->tag;
            h.scene().destroy(*p);
        }
        h.frames(1);
        ASSERT_EQ(byX.size(), 3u) << c.what;
        const std::vector<std::string> row{byX[0], byX[-2.5f], byX[2.5f]};
        EXPECT_TRUE(c.rows.count(row)) << c.what << ": " << row[0] << " " << row[1] << " " << row[2];
        seen.insert(row);
    }
    EXPECT_EQ(seen, c.rows) << c.what;
}

using namespace tags;
INSTANTIATE_TEST_SUITE_P(
    Cases, TrailPickups,
    ::testing::Values(PickupTable{"jetpack run", false,
                                  {{namcham, baycao, x2coin}, {baycao, x2coin, van}, {x2coin, van, hopqua}, {van, hopqua, key}}},
                      PickupTable{"long-flight trail", true,
                                  {{namcham, x2coin, x2coin}, {hopqua, x2coin, van}, {x2coin, van, hopqua}, {van, hopqua, key}}}));

TEST_F(FlightTrails, AJetpackFlightEndsAtItsMarker) {
    h.startRun(16, GameHarness::From::WhereItIs);
    h.frames(5);
    Playermuving& p = *Playermuving::player;
    GameObject& pickup = h.scene().createObject("jetpack");
    pickup.tag = tags::bay;
    pickup.transform().setPosition(p.position() + vec3(0, 0, 3));
    auto& trigger = pickup.addComponent<host::SphereCollider>();
    trigger.setTrigger(true);
    const float pickupZ = pickup.transform().position().z;
    ASSERT_TRUE(h.until([] { return Manageritem::baycoin; }, 1));
    // The run starts 40 past the pickup: its marker lies 76 past it.
    ASSERT_TRUE(h.until([&] { return marker(298).activeSelf(); }, 1));
    EXPECT_FLOAT_EQ(marker(298).transform().position().z, pickupZ + 76);
    ASSERT_TRUE(h.until([&] { return p.delayleftright; }, 8)) << "no end marker reached";
    EXPECT_FALSE(p.animationPlayer->getBool("bay"));
    EXPECT_GE(UImanager::coin, 18);  // at least the middle row of the run
}

} // namespace
