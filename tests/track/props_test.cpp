// The behaviours the track's objects carry: the moving train, the pole lamp,
// the pool coin (spin, magnet, end markers) and the pickup.
#include <cmath>

#include "TrackFixture.h"
#include "platform/Time.h"
#include "runstate/Tags.h"
#include "scene/TrackLooks.h"
#include "track/Chekdestroi.h"
#include "track/Cotdien.h"
#include "track/Intheitem.h"
#include "track/Shipmuving.h"

namespace {

using host::GameObject;
using host::vec3;

constexpr float kFrame = 1.0f / 60;

struct Props : TrackFixture {
    vec3 runnerPos() { return runner().transform().position(); }
    /// A pool coin put `offset` from the runner, its behaviour on.
    GameObject& coinAt(std::size_t index, const vec3& offset) {
        GameObject& c = *gen().ManagerAllcoin[index];
        c.transform().setPosition(runnerPos() + offset);
        c.setActive(true);
        c.getComponent<Chekdestroi>()->setEnabled(true);
        return c;
    }
    GameObject& movingTrainAt(const vec3& at) {
        return h.scene().instantiate(gen().makeemtyshipdiemuving, at, host::quat(1, 0, 0, 0));
    }
    static vec3 offset(GameObject& train) {
        return train.findChild("tauchetdi")->transform().position() - train.transform().position();
    }
};

// ---- The moving train ----

struct RollCase {
    const char* what;
    float runnerPastTrain;  // runner z minus train z
    float speed;
    bool playing;
    float startOffset;      // where the moving part begins, along z from the train
    float expectedOffset;   // after one frame
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.what; }

class MovingTrain : public Props, public ::testing::WithParamInterface<RollCase> {};

TEST_P(MovingTrain, RollsTowardTheRunnerAndSnapsBack) {
    const RollCase& c = GetParam();
    holdFlow();
    h.frames(2);
    const float trainZ = 400;
    // The train in the right lane, the runner in the left: they never meet.
    GameObject& train = movingTrainAt(vec3(2.5f, 1.6f, trainZ));
    h.frames(1);
    train.findChild("tauchetdi")->transform().setPosition(train.transform().position() + vec3(0, 0, c.startOffset));
    putRunnerAt(trainZ + c.runnerPastTrain, -2.5f);
    Playermuving::isplay = c.playing;
    Playermuving::speedmuving = c.speed;
    h.frames(1);
    EXPECT_NEAR(offset(train).z, c.expectedOffset, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(offset(train).x, 0);
    EXPECT_FLOAT_EQ(offset(train).y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingTrain,
    ::testing::Values(RollCase{"49 units before at speed 15: rolls", -49, 15, true, 0, -10 * kFrame},
                      RollCase{"at speed 10: stays", -49, 10, true, 0, 0},
                      RollCase{"51 units before: stays", -51, 15, true, 0, 0},
                      RollCase{"no run: stays", -49, 15, false, 0, 0},
                      RollCase{"rolls on while the runner is near", 30, 15, true, -20, -20 - 10 * kFrame},
                      RollCase{"45 units of travel: back in place", -10, 15, true, -44.95f, 0},
                      RollCase{"runner 79 past: back in place", 78.5f, 15, true, -5, 0},
                      RollCase{"runner 77 past: rolls on", 77, 15, true, -5, -5 - 10 * kFrame},
                      RollCase{"runner 81 past: left where it is", 81, 15, true, -5, -5}));

TEST_F(Props, TheMovingTrainsCollidersTravelWithItsMovingPart) {
    h.frames(2);
    GameObject& train = movingTrainAt(vec3(2.5f, 1.6f, 400));
    h.frames(1);
    GameObject& con = *train.findChild("tauchetdi");
    auto* body = con.getComponent<host::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    GameObject* front = con.findChild("front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->tag, tags::die);
    EXPECT_EQ(front->getComponent<host::BoxCollider>()->attachedRigidbody(), body);
}

TEST_F(Props, TheMovingTrainsWheelsTurnAsItRollsAndOnlyThen) {
    holdFlow();
    h.frames(2);
    GameObject& train = movingTrainAt(vec3(2.5f, 1.6f, 400));
    h.frames(1);
    GameObject& con = *train.findChild("tauchetdi");
    auto* wheels = con.getComponent<scene::RollingWheels>();
    ASSERT_NE(wheels, nullptr);
    ASSERT_EQ(wheels->axles.size(), 4u);
    GameObject& axle = *wheels->axles.front();
    auto turned = [&](const host::quat& from) { return glm::degrees(glm::angle(axle.transform().localRotation() * glm::inverse(from))); };
    putRunnerAt(400 - 49, -2.5f);
    // No run: it stands, and so do its wheels.
    host::quat before = axle.transform().localRotation();
    h.frames(3);
    EXPECT_NEAR(turned(before), 0, 1e-3f);
    Playermuving::isplay = true;
    h.frames(1);
    before = axle.transform().localRotation();
    h.frames(3);
    // Three frames at 10 units a second on wheels of radius 0.3.
    EXPECT_NEAR(turned(before), glm::degrees(3 * 10 * kFrame / wheels->radius), 0.05f);
    // Snapped back onto its place: a jump, not a roll.
    con.transform().setPosition(train.transform().position() + vec3(0, 0, -44.8f));
    h.frames(1);
    ASSERT_LT(offset(train).z, -44.9f);
    before = axle.transform().localRotation();
    h.frames(1);
    ASSERT_NEAR(offset(train).z, 0, 1e-4f);
    EXPECT_NEAR(turned(before), 0, 1e-3f);
}

// A coin the moving train's body covers (where it stands, or met as it rolls)
// hides its model until the body has passed: no coin row runs on under the
// train. The coin stays, to be taken once uncovered; coins over the roof, in
// the next lane and the flight markers are never hidden.
TEST_F(Props, AMovingTrainHidesTheCoinsItsBodyCoversUntilItHasPassed) {
    holdFlow();
    finishStartUp();
    const float trainZ = 400;
    GameObject& train = movingTrainAt(vec3(2.5f, 1.6f, trainZ));
    putRunnerAt(trainZ - 60, -2.5f);
    h.frames(2);
    auto lay = [&](std::size_t i, const vec3& at) -> GameObject& {
        GameObject& c = coinAt(i, at - runnerPos());
        c.transform().child(0).gameObject().setActive(true);
        return c;
    };
    auto shown = [](GameObject* c) { return c->transform().child(0).gameObject().activeSelf(); };
    // Shown after one second of rolling (10 units) and after two.
    struct Laid { GameObject* coin; bool after1, after2; const char* what; };
    const Laid laid[] = {
        {&lay(0, vec3(2.5f, 0.5f, trainZ + 2)), true, true, "where it stood"},
        {&lay(1, vec3(2.5f, 0.5f, trainZ - 10)), false, true, "on the ground in its way"},
        {&lay(2, vec3(2.5f, 3.0f, trainZ - 14)), false, true, "high in an arch in its way"},
        {&lay(3, vec3(2.5f, 3.6f, trainZ - 8)), true, true, "over its roof"},
        {&lay(4, vec3(0, 0.5f, trainZ - 10)), true, true, "in the next lane"},
        {&lay(5, vec3(2.5f, 0.5f, trainZ - 40)), true, true, "beyond where it rolls"},
        {&lay(298, vec3(2.5f, 0.5f, trainZ - 12)), true, true, "the jetpack's end marker"},
    };
    h.frames(2);
    EXPECT_FALSE(shown(laid[0].coin)) << laid[0].what;
    EXPECT_TRUE(laid[0].coin->activeSelf()) << laid[0].what;
    // The runner within reach sets it rolling; it is held where it is.
    h.startRun(16, GameHarness::From::WhereItIs);
    auto roll = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            putRunnerAt(trainZ - 45, -2.5f);
            h.frames(1);
        }
    };
    roll(60);
    ASSERT_NEAR(offset(train).z, -10, 0.2f);
    for (const Laid& l : laid) EXPECT_EQ(shown(l.coin), l.after1) << "after 1 s: " << l.what;
    roll(60);
    ASSERT_NEAR(offset(train).z, -20, 0.2f);
    for (const Laid& l : laid) {
        EXPECT_EQ(shown(l.coin), l.after2) << "after 2 s: " << l.what;
        EXPECT_TRUE(l.coin->activeSelf()) << l.what;
    }
    // Put away with a coin under it (a reset, the next placement): the coin shows again.
    GameObject& under = lay(6, train.findChild("tauchetdi")->transform().position() + vec3(0, -1.1f, 0));
    // The activation window may show it in the step it comes in; the car hides it at the next.
    h.frames(4);
    ASSERT_FALSE(shown(&under));
    train.setActive(false);
    EXPECT_TRUE(shown(&under));
}

// A runner that comes down on the roof of a rolling train runs on along it
// and off its far end: the roof moves under it, the front never meets it.
TEST_F(Props, ARunnerOnTheRoofOfARollingTrainRunsOffItsEndAlive) {
    holdFlow();
    h.frames(2);
    const float trainZ = 400;
    GameObject& train = movingTrainAt(vec3(0, 1.6f, trainZ));
    h.frames(1);
    h.startRun(16, GameHarness::From::WhereItIs);
    // Set it rolling, then drop the runner onto the roof's front half.
    putRunnerAt(trainZ - 30);
    h.frames(30);
    ASSERT_LT(offset(train).z, -2);
    const float roofFront = train.findChild("tauchetdi")->transform().position().z - 3.5f;
    runner().transform().setPosition(vec3(0, 4.6f, roofFront + 0.5f));
    float highest = 0, lowest = 100;
    bool onRoof = false;
    for (int i = 0; i < 60 && Playermuving::isplay; ++i) {
        h.frames(1);
        const vec3 p = runnerPos();
        const float roofEnd = train.findChild("tauchetdi")->transform().position().z + 3.9f;
        if (p.z < roofEnd - 0.5f && i > 10) {
            onRoof = true;
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    EXPECT_TRUE(Playermuving::isplay) << "died on the roof at z " << runnerPos().z - trainZ;
    EXPECT_TRUE(onRoof);
    EXPECT_GT(lowest, 3.6f) << "sank into the roof";
    EXPECT_LT(highest, 4.8f);
    // Off the far end and back on the ground, still running.
    EXPECT_TRUE(h.until([&] { return runnerPos().y < 1.2f; }, 2));
    EXPECT_TRUE(Playermuving::isplay);
    EXPECT_GT(runnerPos().z, train.findChild("tauchetdi")->transform().position().z + 3.9f);
}

// ---- The pole lamp ----

TEST_F(Props, ThePoleLampBlinksEveryHalfSecondStartingHidden) {
    GameObject& pole = h.scene().instantiate(gen().powerpoles, vec3(1.25f, 2, 400), host::quat(1, 0, 0, 0));
    h.frames(1);
    GameObject& lamp = *pole.findChild("cd");
    ASSERT_EQ(pole.getComponent<Cotdien>()->Child.get(), &lamp);
    // Samples between the toggles at 0.5, 1, 1.5 and 2 s.
    const struct { double at; bool shown; } samples[] = {{0.4, true}, {0.7, false}, {1.2, true}, {1.7, false}, {2.2, true}};
    double t = kFrame;
    for (const auto& s : samples) {
        for (; t < s.at; t += kFrame) h.frames(1);
        EXPECT_EQ(lamp.activeSelf(), s.shown) << "at " << s.at << " s";
    }
}

// ---- The pool coin ----

struct PullCase {
    const char* what;
    vec3 offset;  // from the runner
    bool magnet;
    std::size_t index;  // 298 and 299 are the end markers
    bool pulled;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.what; }

class MagnetPull : public Props, public ::testing::WithParamInterface<PullCase> {};

TEST_P(MagnetPull, PullsCoinsNearAndNotTooFarAhead) {
    const PullCase& c = GetParam();
    h.frames(2);
    Manageritem::hutcoin = c.magnet;
    GameObject& coin = coinAt(c.index, c.offset);
    h.frames(1);
    const vec3 moved = coin.transform().position() - (runnerPos() + c.offset);
    if (!c.pulled) {
        EXPECT_EQ(moved, vec3(0)) << c.what;
        return;
    }
    // Toward the runner on every axis: twice as fast back as sideways.
    const float step = 10 * kFrame;
    EXPECT_NEAR(moved.z, c.offset.z > 0 ? -2 * step : 4 * step, 1e-4f) << c.what;
    EXPECT_NEAR(moved.x, c.offset.x > 0 ? -step : step, 1e-4f) << c.what;
    Manageritem::hutcoin = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MagnetPull,
    ::testing::Values(PullCase{"8.9 away, 6 ahead", {std::sqrt(8.9f * 8.9f - 36), 0, 6}, true, 0, true},
                      PullCase{"7.5 ahead", {1, 0, 7.5f}, true, 0, false},
                      PullCase{"behind, to the left", {-3, 0, -4}, true, 0, true},
                      PullCase{"9.1 away", {std::sqrt(9.1f * 9.1f - 36), 0, 6}, true, 0, false},
                      PullCase{"magnet off", {1, 0, 2}, false, 0, false}));

TEST_F(Props, APullDuringALongFlightGrowsEveryFrameAndStaysFiniteWhilePaused) {
    h.frames(2);
    Manageritem::hutcoin = true;
    Manageritem::baylongcoin = true;
    // On the runner itself: pulled every frame, moved nowhere.
    GameObject& coin = coinAt(0, vec3(0));
    auto& behaviour = *coin.getComponent<Chekdestroi>();
    h.frames(10);
    EXPECT_NEAR(behaviour.speed, 10 * std::pow(1.3f, 10), 0.05f);
    // Paused: a frame of pull is still a frame, but the coin stays a number.
    h.engine->time().setTimeScale(0);
    h.frames(600);
    EXPECT_TRUE(std::isfinite(behaviour.speed));
    EXPECT_TRUE(std::isfinite(coin.transform().position().z));
    h.engine->time().setTimeScale(1);
    // A pull outside a long flight puts it back to rest.
    Manageritem::baylongcoin = false;
    h.frames(1);
    EXPECT_FLOAT_EQ(behaviour.speed, 10);
    Manageritem::hutcoin = false;
}

struct MarkerCase {
    const char* name;
    std::size_t index;
};
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class EndMarker : public Props, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(EndMarker, PassedUntouchedItEndsItsFlight) {
    const MarkerCase& c = GetParam();
    h.frames(2);
    Playermuving& p = *Playermuving::player;
    ASSERT_FALSE(p.delayleftright);
    // Far to the side, out of reach of its trigger box: only its place counts.
    GameObject& marker = coinAt(c.index, vec3(60, 0, 1));
    ASSERT_EQ(marker.name, c.name);
    Manageritem::baylongcoin = true;
    h.frames(3);
    EXPECT_TRUE(marker.activeSelf()) << "still ahead";
    EXPECT_FALSE(p.delayleftright);
    marker.transform().setPosition(runnerPos() + vec3(60, 0, -1));
    h.frames(1);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(p.delayleftright) << "the flight's end ran";
    // Only the long flight's marker ends the long flight.
    EXPECT_EQ(Manageritem::baylongcoin, c.index == 298);
    Manageritem::baylongcoin = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndMarker,
                         ::testing::Values(MarkerCase{"coinend", 298}, MarkerCase{"coinendtem2", 299}));

TEST_F(Props, APoolCoinSpinsFromARandomMomentWithinASecond) {
    h.frames(2);
    GameObject& coin = coinAt(0, vec3(0, 0, 30));
    h.frames(61);
    auto& behaviour = *coin.getComponent<Chekdestroi>();
    EXPECT_TRUE(behaviour.rotaychidcoi);
    ASSERT_EQ(behaviour.coin.get(), coin.findChild("Coincon"));
    const host::quat before = behaviour.coin->transform().localRotation();
    h.frames(6);
    const host::quat turn = behaviour.coin->transform().localRotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 6 * 150 * kFrame, 0.05f);
}

TEST_F(Props, ACoinHandedOutAgainShowsAndRunsItsBehaviourInTheActivationWindow) {
    finishStartUp();
    holdFlow();
    Makesupway& m = gen();
    // Collected: the runner stops the behaviour and hides the model.
    for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
        GameObject& c = *m.ManagerAllcoin[i];
        c.setActive(false);
        c.getComponent<Chekdestroi>()->setEnabled(false);
        c.transform().child(0).gameObject().setActive(false);
    }
    m.valuecoinintance = 0;
    m.tranformcoin = vec3(0, 0.5f, 500);
    m.GetPositioncoin();
    m.startTask(m.createcoinforitemflylong(600));
    h.frames(2);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
        GameObject& c = *m.ManagerAllcoin[i];
        EXPECT_TRUE(c.activeSelf()) << i;
        EXPECT_FALSE(c.getComponent<Chekdestroi>()->enabled()) << i << ": out of the window's reach";
    }
    h.startRun(0, GameHarness::From::WhereItIs);
    putRunnerAt(520);
    h.frames(3);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
        GameObject& c = *m.ManagerAllcoin[i];
        EXPECT_TRUE(c.activeSelf()) << i;
        EXPECT_TRUE(c.getComponent<Chekdestroi>()->enabled()) << i;
        EXPECT_TRUE(c.transform().child(0).gameObject().activeSelf()) << i;
    }
}

// ---- The pickup ----

TEST_F(Props, PickupsWakeInTheActivationWindowOfARunAndGoWhenItStops) {
    holdFlow();
    Makesupway& m = gen();
    // The draw lays nothing now and then: lay until it laid one.
    std::vector<host::Ref<GameObject>> laid;
    for (int tries = 0; tries < 50 && laid.empty(); ++tries) {
        m.startTask(m.createallitem(300, static_cast<int>(Makesupway::createitemposition::betten)));
        h.frames(1);
        for (auto& item : m.ManagerAllitem)
            if (item) laid.push_back(item);
    }
    ASSERT_FALSE(laid.empty());
    EXPECT_FALSE(laid[0]->getComponent<Intheitem>()->enabled()) << "it would go at once";
    h.frames(30);
    ASSERT_TRUE(onTrack(laid[0])) << "the window is off out of a run";
    h.startRun(0, GameHarness::From::WhereItIs);
    putRunnerAt(250);
    h.frames(3);
    ASSERT_TRUE(onTrack(laid[0]));
    EXPECT_TRUE(laid[0]->getComponent<Intheitem>()->enabled());
    // Laid during the run: on once the window meets them.
    m.startTask(m.creacoinforitemfly(700));
    putRunnerAt(690);
    h.frames(30);
    // Double coins are no pickup to the window: it leaves their behaviour off.
    std::vector<host::Ref<GameObject>> trailEnd, doubles;
    for (auto& o : h.scene().objects())
        if (auto* b = o->getComponent<Intheitem>(); b && o->transform().position().z == 736) {
            const bool doubleCoins = o->tag == tags::x2coin;
            EXPECT_EQ(b->enabled(), !doubleCoins) << o->name;
            (doubleCoins ? doubles : trailEnd).emplace_back(o.get());
        }
    EXPECT_EQ(trailEnd.size() + doubles.size(), 3u);
    Playermuving::isplay = false;
    h.frames(1);
    EXPECT_FALSE(onTrack(laid[0]));
    for (auto& p : trailEnd) EXPECT_FALSE(onTrack(p));
    for (auto& p : doubles) EXPECT_TRUE(onTrack(p));
}

}  // namespace
