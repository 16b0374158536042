// The coin pool, coin runs, coin layouts and pickups.
#include <cmath>
#include <set>

#include "platform/physics/Physics.h"
#include "track/CoinLayouts.h"
#include "track/Intheitem.h"
#include "TrackFixture.h"

namespace {

using host::vec3;

// The helpers address the pool by slot. Tests that set valuecoinintance to 0 before laying coins
// can therefore read the first coin laid as slot 0, the next as slot 1 and so on.
struct Coins : TrackFixture {
    vec3 at(int i) { return gen().ManagerAllcoin[static_cast<std::size_t>(i)]->transform().position(); }
    bool active(int i) { return gen().ManagerAllcoin[static_cast<std::size_t>(i)]->activeSelf(); }
    /// Lets the start-up layout lay its own coins and pickups first.
    void quiet() { h.frames(7 * 60); }
    int activeCoins() { return static_cast<int>(h.engine->probes().get("track.activecoins").asNumber()); }
    // One frame is all a run gets: the cases below expect its whole set of coins right after this
    // call. Layouts, by contrast, spread their coins over timed steps and need longer waits.
    void run(int count, float z, Makesupway::stylecreatecoin shape, Makesupway::stylecreatecoinposisition place) {
        gen().startTask(gen().Createitem(count, z, static_cast<int>(shape), static_cast<int>(place)));
        h.frames(1);
    }
};

using Shape = Makesupway::stylecreatecoin;
using Place = Makesupway::stylecreatecoinposisition;

TEST_F(Coins, ThePoolHolds300InactiveCoinsAndTwoEndMarkers) {
    Makesupway& m = gen();
    ASSERT_EQ(m.ManagerAllcoin.size(), 300u);
    // The fixture has run a single frame by now, so the start-up layout has not yet taken coins
    // from the pool. After quiet() this count would no longer hold.
    EXPECT_EQ(activeCoins(), 0);
    for (int i = 0; i < 300; ++i) {
        const host::GameObject& c = *m.ManagerAllcoin[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.tag, "coin");
        EXPECT_FALSE(c.activeSelf());
        ASSERT_FALSE(c.transform().children().empty());
        EXPECT_EQ(c.transform().children()[0]->gameObject().name, "Coincon");
        // The last two slots carry the coin tag and the model child too, but they hold the end
        // markers, whose names are checked below.
        if (i < 298) {
            EXPECT_EQ(c.name, "coin(Clone)");
        }
    }
    struct Marker { int index; const char* name; vec3 centre, size; };
    for (const Marker& mk : {Marker{298, "coinend", {-0.177f, -120, 2.467f}, {18, 273, 4}},
                             Marker{299, "coinendtem2", {-0.389f, -100, 9.8f}, {20, 307, 20.1f}}}) {
        const host::GameObject& c = *m.ManagerAllcoin[static_cast<std::size_t>(mk.index)];
        EXPECT_EQ(c.name, mk.name);
        const auto* box = c.getComponent<host::BoxCollider>();
        ASSERT_NE(box, nullptr) << mk.name;
        EXPECT_TRUE(box->isTrigger());
        EXPECT_EQ(box->center(), mk.centre);
        EXPECT_EQ(box->size(), mk.size);
    }
    EXPECT_EQ(m.ManagerAllcoin[299]->getComponent<host::SphereCollider>()->center(), vec3(0, 0, 4.4f));
    EXPECT_EQ(m.ManagerAllcoin[298]->getComponent<host::SphereCollider>()->center(), vec3(0));
}

TEST_F(Coins, HandingOutWrapsAt298AndNeverGivesTheEndMarkers) {
    Makesupway& m = gen();
    // Starting two short of the limit makes four hand-outs cross it: they take slots 296, 297, 0
    // and 1, and leave the index at 2.
    m.valuecoinintance = 296;
    for (int k = 0; k < 4; ++k) {
        // tranformcoin is the input of GetPositioncoin, which takes no arguments, so it has to be
        // set before each hand-out. The differing z values show which slot got which call.
        m.tranformcoin = vec3(0, 0.5f, 10.f + k);
        m.GetPositioncoin();
    }
    EXPECT_EQ(at(296).z, 10);
    EXPECT_EQ(at(297).z, 11);
    EXPECT_EQ(at(0).z, 12);
    EXPECT_EQ(at(1).z, 13);
    EXPECT_FALSE(active(298));
    EXPECT_FALSE(active(299));
    EXPECT_EQ(m.valuecoinintance, 2);
    EXPECT_EQ(h.engine->probes().get("track.valuecoinintance").asNumber(), 2);
    EXPECT_EQ(activeCoins(), 4);
    // A coin handed out again just moves.
    m.valuecoinintance = 0;
    m.tranformcoin = vec3(2.5f, 0.5f, 50);
    m.GetPositioncoin();
    EXPECT_EQ(at(0), vec3(2.5f, 0.5f, 50));
    // Slot 0 was already active from the wrap above, at z 12, so the count stays at 4 instead of
    // rising to 5.
    EXPECT_EQ(activeCoins(), 4);
}

// Collected in the first cycle of the pool, a coin comes back in the second
// with its model showing: a coin the runner can take is a coin the player sees.
TEST_F(Coins, ACoinHandedOutAgainShowsItsModelOnceTheActivationWindowMeetsIt) {
    Makesupway& m = gen();
    host::GameObject& coin = *m.ManagerAllcoin[0];
    host::GameObject& model = coin.transform().child(0).gameObject();
    // As the runner leaves a coin it collects.
    coin.setActive(false);
    // The model has its own active flag, apart from the coin's. Handing the coin out switches the
    // coin back on but leaves the model hidden, which is the state the window has to mend.
    model.setActive(false);
    m.valuecoinintance = 0;
    m.tranformcoin = vec3(0, 0.5f, 700);
    m.GetPositioncoin();
    // Starting the run switches the activation window on. Speed 0 and WhereItIs leave the distance
    // to the coin to putRunnerAt alone.
    h.startRun(0, GameHarness::From::WhereItIs);
    h.frames(3);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_FALSE(model.activeInHierarchy()) << "far ahead of the runner";
    // This leaves 50 units to the coin at z 700, near enough for the window to meet it.
    putRunnerAt(650);
    h.frames(3);
    EXPECT_TRUE(model.activeInHierarchy());
}

TEST_F(Coins, CoinRunsTakeTheirShapes) {
    quiet();
    struct Case {
        const char* what;
        int count;
        float z;
        Shape shape;
        Place place;
        std::vector<vec3> coins;
    };
    // Coins in a line lie 2 apart. The arch steps 1.6 in z and climbs 1 per coin up to its middle
    // pair: for 8 coins the heights run .5, 1.5, 2.5, 3.5 and back down, ending at 100 + 7 * 1.6 =
    // 111.2. A bend ignores the count: 9, 0 and 3 all give three coins, each 1.25 further across.
    const Case cases[] = {
        {"line 5 from the middle", 5, 500, Shape::line, Place::bettwen,
         {{0, .5f, 500}, {0, .5f, 502}, {0, .5f, 504}, {0, .5f, 506}, {0, .5f, 508}}},
        {"line 3 on the right roofs", 3, 20, Shape::line, Place::rightup, {{2.5f, 3.6f, 20}, {2.5f, 3.6f, 22}, {2.5f, 3.6f, 24}}},
        {"arch of 8 from the left", 8, 100, Shape::up, Place::left,
         {{-2.5f, .5f, 100}, {-2.5f, 1.5f, 101.6f}, {-2.5f, 2.5f, 103.2f}, {-2.5f, 3.5f, 104.8f},
          {-2.5f, 3.5f, 106.4f}, {-2.5f, 2.5f, 108}, {-2.5f, 1.5f, 109.6f}, {-2.5f, .5f, 111.2f}}},
        {"bend left from the right", 9, 10, Shape::backtolef, Place::right, {{2.5f, .5f, 10}, {1.25f, .5f, 12}, {0, .5f, 14}}},
        {"bend left from the middle", 0, 10, Shape::backtolef, Place::bettwen, {{0, .5f, 10}, {-1.25f, .5f, 12}, {-2.5f, .5f, 14}}},
        {"bend right from the left", 3, 10, Shape::backtoright, Place::left, {{-2.5f, .5f, 10}, {-1.25f, .5f, 12}, {0, .5f, 14}}},
        {"an unknown shape", 6, 10, static_cast<Shape>(4), Place::bettwen, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets are needed: the index so that the case's first coin is slot 0, and the
        // switching off so that the active count holds this case's coins and none from an earlier
        // one.
        gen().valuecoinintance = 0;
        for (auto& coin : gen().ManagerAllcoin) coin->setActive(false);
        run(c.count, c.z, c.shape, c.place);
        EXPECT_EQ(activeCoins(), static_cast<int>(c.coins.size()));
        for (std::size_t i = 0; i < c.coins.size(); ++i) {
            EXPECT_NEAR(at(static_cast<int>(i)).x, c.coins[i].x, 1e-4) << i;
            EXPECT_NEAR(at(static_cast<int>(i)).y, c.coins[i].y, 1e-4) << i;
            EXPECT_NEAR(at(static_cast<int>(i)).z, c.coins[i].z, 1e-3) << i;
        }
    }
    // The "as before" place keeps the last run's lane and height.
    run(2, 40, Shape::line, Place::rightup);
    run(1, 60, Shape::line, Place::foritemfle);
    // The last case placed nothing and left the index at 0, so these two runs take slots 0 to 2
    // and the index minus one is the coin just laid. Without that reset the index could have
    // wrapped to 0 and this would read slot -1.
    EXPECT_EQ(at(gen().valuecoinintance - 1), vec3(2.5f, 3.6f, 60));
}

TEST_F(Coins, EveryLayoutLaysItsCoinsInTimedSteps) {
    quiet();
    // Coins per layout, and the first coin of its first step relative to the pattern.
    struct Case { int layout; int coins; vec3 first; };
    const Case cases[] = {
        {1, 30, {0, .5f, -6}},    {2, 29, {0, .5f, 0}},      {3, 31, {-2.5f, 3.6f, 25}}, {4, 36, {0, 3.6f, 19}},
        {5, 34, {0, .5f, 15}},    {6, 48, {0, 3.6f, 10}},    {7, 27, {0, .5f, 20}},      {8, 14, {-2.5f, .5f, 20}},
        {9, 17, {-2.5f, .5f, 20}}, {10, 22, {0, .5f, 20}},   {11, 20, {0, .5f, 10}},     {12, 19, {-2.5f, .5f, 11}},
        {13, 15, {0, 3.6f, 30}},  {14, 31, {2.5f, .5f, 34}}, {15, 30, {0, .5f, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        gen().valuecoinintance = 0;
        for (auto& coin : gen().ManagerAllcoin) coin->setActive(false);
        gen().startTask(gen().Createcoinformap(c.layout, 1000));
        // Two seconds outlast the timed steps. The largest layout has 48 coins, far from the wrap
        // at 298, so the index equals the number of coins laid.
        h.frames(2 * 60);
        EXPECT_EQ(gen().valuecoinintance, c.coins);
        EXPECT_NEAR(at(0).x, c.first.x, 1e-4);
        EXPECT_NEAR(at(0).y, c.first.y, 1e-4);
        EXPECT_NEAR(at(0).z, 1000 + c.first.z, 1e-3);
    }
    // Layout 8's third step places nothing but keeps its 0.2 s: the arch starts after 0.6 s.
    gen().valuecoinintance = 0;
    gen().startTask(gen().Createcoinformap(8, 1000));
    // 33 frames are 0.55 s, just before the arch; the 6 after them reach 0.65 s, just past it. The
    // arch adds 8 coins to the 6 already down.
    h.frames(33);
    EXPECT_EQ(gen().valuecoinintance, 6);
    h.frames(6);
    EXPECT_EQ(gen().valuecoinintance, 14);
}

TEST_F(Coins, PickupsComeByTheDrawTableAtTheirPlace) {
    quiet();
    static const char* const kTags[8] = {"x2coin", "iteamgiay", "namcham", "bay", "baycao", "key", "hopqua", "van"};
    struct PlaceXY { float x; float y; };  // NAN: the height of the pickup before
    const PlaceXY places[12] = {{-2.5f, .7f}, {2.5f, .7f}, {0, .7f},   {-2.5f, 4},   {2.5f, 4},   {0, 4},
                                {-2.5f, NAN}, {2.5f, NAN}, {0, NAN},   {-2.5f, 6.7f}, {2.5f, 6.7f}, {0, 6.7f}};
    Makesupway& m = gen();
    int none = 0;
    std::set<std::string> kinds;
    for (int i = 0; i < 192; ++i) {
        const int place = i % 12;
        // Read before the task starts, because places 6 to 8 keep the height tranformitem already
        // has and the task may overwrite it.
        const float yBefore = m.tranformitem.y;
        // A copy of the engine's generator foretells the next draw without using it up. This holds
        // as long as the task's first draw is this same range and nothing else draws in between,
        // so no frame may run before startTask.
        host::Random predict = h.engine->random();
        const int r = predict.rangeInclusive(0, 15);
        const std::size_t before = m.ManagerAllitem.size();
        m.startTask(m.createallitem(200.f + i, place));
        // Draws 0 to 7 index kTags and 8 to 15 give no pickup. The result is checked without
        // running a frame, so the task must do its work inside startTask.
        if (r >= 8) {
            EXPECT_EQ(m.ManagerAllitem.size(), before);
            ++none;
            continue;
        }
        ASSERT_EQ(m.ManagerAllitem.size(), before + 1);
        const host::GameObject& item = *m.ManagerAllitem.back();
        EXPECT_EQ(item.tag, kTags[r]);
        kinds.insert(item.tag);
        const vec3 p = item.transform().position();
        EXPECT_EQ(p.x, places[place].x) << place;
        // NAN marks a kept height and is tested with isnan, since it compares unequal even to
        // itself.
        EXPECT_EQ(p.y, std::isnan(places[place].y) ? yBefore : places[place].y) << place;
        EXPECT_EQ(p.z, 200.f + i);
        EXPECT_NE(item.findChild("conitem"), nullptr);
    }
    EXPECT_GT(none, 0);
    EXPECT_EQ(kinds.size(), 8u);
}

TEST_F(Coins, TheMap4CoinSetIsLaidOnceInTenSeconds) {
    quiet();
    Makesupway& m = gen();
    m.valuecoinintance = 0;
    m.Map4->transform().setPosition(vec3(0, 0, 600));
    m.startTask(m.CreaTeCoinInmap5());
    // The second start comes while the first still holds the set, so it must add nothing: the
    // index reads 9 below, not 18.
    m.startTask(m.CreaTeCoinInmap5());
    seconds(1);
    EXPECT_EQ(m.valuecoinintance, 9);
    // The set is three runs of three coins, so run n begins at slot 3n, at its own offset from
    // where Map4 stands.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(at(run * 3), vec3(0, .5f, 600 + track::kMap4CoinOffsets[run]));
    EXPECT_FALSE(m.ismakecoin);
    // This brings the time since the first start to about ten seconds. The third start still comes
    // too early and is dropped; a second later ismakecoin is true again and a new start lays nine
    // more.
    seconds(9);
    m.startTask(m.CreaTeCoinInmap5());
    h.frames(2);
    EXPECT_EQ(m.valuecoinintance, 9);
    seconds(1);
    EXPECT_TRUE(m.ismakecoin);
    m.startTask(m.CreaTeCoinInmap5());
    seconds(1);
    EXPECT_EQ(m.valuecoinintance, 18);
}

TEST_F(Coins, TheResetCoinSetIsOneOfSixAllFromTheSamePlace) {
    quiet();
    // Counts and lanes are both indexed by the set drawn: set 1, for example, has 10 coins on the
    // two outer lanes.
    const int counts[6] = {15, 10, 10, 10, 16, 24};
    const std::set<float> lanes[6] = {{-2.5f, 0, 2.5f}, {-2.5f, 2.5f}, {-2.5f, 0}, {0, 2.5f}, {0, 2.5f}, {-2.5f, 0, 2.5f}};
    Makesupway& m = gen();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        for (auto& coin : m.ManagerAllcoin) coin->setActive(false);
        m.valuecoinintance = 0;
        // As with the pickups, a copy of the generator tells which set comes; a draw added before
        // the task's own would break the match.
        host::Random predict = h.engine->random();
        const int r = predict.rangeInclusive(0, 5);
        seen.insert(r);
        m.startTask(m.CreateCoinWenDie(300));
        seconds(0.6);
        SCOPED_TRACE("set " + std::to_string(r));
        EXPECT_EQ(m.valuecoinintance, counts[r]);
        std::set<float> xs;
        // Only the slots this set filled are read, as the others keep positions from earlier sets.
        for (int c = 0; c < counts[r]; ++c) xs.insert(at(c).x);
        EXPECT_EQ(xs, lanes[r]);
        EXPECT_EQ(at(0).z, 300);
    }
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace

namespace {

TEST_F(Coins, AnEnabledPickupSpinsDuringARunAndIsGoneWhenTheRunStops) {
    Makesupway& m = gen();
    host::GameObject& item = host::scene().instantiate(m.makeitemkey, vec3(0, 0.7f, 40), host::quat(1, 0, 0, 0));
    auto* behaviour = item.getComponent<Intheitem>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(behaviour->enabled()) << "the activation window switches pickups on";
    h.frames(2);
    // The Ref turns false once the pickup is destroyed, which is how the end of the test sees it
    // go. The plain reference `item` must not be used after that.
    host::Ref<host::GameObject> ref = &item;
    ASSERT_TRUE(ref) << "a pickup that is switched off stays while no run is on";

    // The run has to be on before the behaviour is enabled, since an enabled pickup removes itself
    // when no run is on.
    Playermuving::isplay = true;
    behaviour->setEnabled(true);
    h.frames(30);
    ASSERT_TRUE(ref);
    // 30 frames are half a second, so 25 degrees means a spin of 50 degrees per second.
    EXPECT_NEAR(item.findChild("conitem")->transform().localEulerAngles().z, 25, 0.5);
    Playermuving::isplay = false;
    h.frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST_F(Coins, TheRunnerEnteringTheCoveredStretchOfMap4LaysItsCoinSet) {
    quiet();
    Makesupway& m = gen();
    m.valuecoinintance = 0;
    Makesupway::checkshowx = 10000;  // no stretch is laid meanwhile
    m.Map4->transform().setPosition(vec3(0, 0, 700));
    h.frames(2);
    // With speed 0 the runner stays where it is put, 25 units into the stretch that now starts at
    // z 700.
    Playermuving::speedmuving = 0;
    Playermuving::isplay = true;
    putRunnerAt(725);
    seconds(1);
    EXPECT_EQ(m.valuecoinintance, 9);
    // The first coin lies 30 past Map4's position, 5 ahead of the runner.
    EXPECT_EQ(at(0), vec3(0, .5f, 730));
    EXPECT_FALSE(m.ismakecoin);
    // isplay is static and outlives the fixture, so a run left on would carry over into the next
    // test.
    Playermuving::isplay = false;
}

}  // namespace
