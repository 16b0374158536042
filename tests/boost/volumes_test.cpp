// The dash's smashing volume and its wrecks, and the activation window with
// its pickup companion: what each switches, by tag and by name, on the real
// scene with objects put where the volumes reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "boost/Itemmaxspeed.h"
#include "boost/Slideraxspeed.h"
#include "boost/goodCPU.h"
#include "cameras/Camerafolow.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "runstate/Tags.h"
#include "track/Chekdestroi.h"
#include "track/Intheitem.h"
#include "track/Makesupway.h"
#include "support/GameHarness.h"

namespace {

using host::GameObject;
using host::vec3;

// gtest builds a new fixture, and with it a new GameHarness, for each test. The helpers reach the
// smashing volume and the window through static instance pointers and dereference them unchecked,
// so they may be called only after SetUp has run its frames.
class Volumes : public ::testing::Test {
protected:
    void SetUp() override {
        game.frames(2);
        // A fatal failure here keeps the test body from running, so no test dereferences a null
        // instance.
        ASSERT_TRUE(Slideraxspeed::instance && goodCPU::intance);
    }
    Playermuving& runner() { return *Playermuving::player; }
    GameObject& smashVolume() { return *Slideraxspeed::instance->_showmaxspeed; }
    Itemmaxspeed& smash() { return *smashVolume().getComponent<Itemmaxspeed>(); }
    goodCPU& window() { return *goodCPU::intance; }
    GoddCPUshow& pickupWindow() { return *window().gameObject().getComponent<GoddCPUshow>(); }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, since the
    // cast alone cuts downwards: 0.55 s gives 33 frames even if the product comes out a hair below
    // 33.
    void seconds(double s) { game.frames(static_cast<int>(s * 60 + 0.5)); }

    // A run far down the track, high over it, so that the track's own
    // obstacles are nowhere near.
    void runAt(float z) {
        game.startRun(0);
        // Without this the runner would fall from y 40 while frames pass, away from the objects a
        // test has put at that height.
        runner().rb->setUseGravity(false);
        runner().setPosition(vec3(0, 40, z));
        Playermuving::speedmuving = 0;
    }
    // An obstacle root with one collider child, as the track's templates are.
    GameObject& obstacle(const std::string& root, const std::string& child, const std::string& tag, const vec3& at) {
        // The name goes on the root and the tag and collider on the child, so a test can tell
        // which of the two a volume looks at. The root is returned, because that is what gets
        // switched off.
        GameObject& r = game.scene().createObject(root);
        r.transform().setPosition(at);
        GameObject& c = game.scene().createObject(child, &r);
        c.tag = tag;
        c.addComponent<host::BoxCollider>().setSize(vec3(2));
        return r;
    }
    // Unlike an obstacle, a pickup here is a single object: name, tag and trigger collider sit
    // together, with no root above them.
    GameObject& taggedTrigger(const std::string& name, const std::string& tag, const vec3& at) {
        GameObject& o = game.scene().createObject(name);
        o.tag = tag;
        o.transform().setPosition(at);
        auto& s = o.addComponent<host::SphereCollider>();
        s.setTrigger(true);
        return o;
    }
    // Counts only wrecks in sight. Those waiting in the pool are inactive and are passed over, as
    // are empty slots and objects already marked for destruction. It goes by the name's prefix, so
    // no other test object may be called "wreck...".
    int wrecks() {
        int n = 0;
        for (const auto& o : game.scene().objects())
            if (o && !o->destroying() && o->activeInHierarchy() && o->name.starts_with("wreck")) ++n;
        return n;
    }
    GameHarness game;
};

// ---- The smashing volume ----

TEST_F(Volumes, TheWreckIsChosenByTheRootsName) {
    // The whole name counts, suffix included: "tauchet1(Clone)" gives wreckredtrain, while plain
    // "tauchet1" falls to wrecktrain.
    const struct { const char* root; const char* wreck; } cases[] = {
        {"tauchet1(Clone)", "wreckredtrain"},        {"tauchet2(Clone)", "wrecktrain"},
        {"tauchetdi(Clone)", "wreckmovingtrain"},    {"toa(Clone)", "wreckrampcar"},
        {"thanhchancaolon(Clone)", "wrecktallsign"}, {"thanhchancao(Clone)", "wreckraisedbarrier"},
        {"thanhchanthap(Clone)", "wrecklowbarrier"}, {"pCylinder14(Clone)", "wreckpole"},
        {"cau(Clone)", "wrecktrain"},                {"tauchet1", "wrecktrain"},
    };
    for (const auto& c : cases) {
        GameObject& w = game.scene().instantiate(smash().wreckFor(c.root));
        EXPECT_EQ(w.name, std::string(c.wreck) + "(Clone)") << c.root;
        ASSERT_GT(w.transform().childCount(), 0u) << "the first child takes the body";
        game.scene().destroy(w);
    }
}

TEST_F(Volumes, ADashSmashesObstaclesByTagButNeverTheSideChecks) {
    runAt(2000);
    // The child's name outranks its tag: die and ship are smashed on "front" and "body" but spared
    // on "checkleft" and "checkrigh". The last row shows that the literal "Die" is not taken for
    // tags::die.
    const struct { const char* child; const char* tag; bool smashed; } cases[] = {
        {"front", tags::die, true},        {"body", tags::ship, true},       {"side", tags::shipnotdie, true},
        {"post", tags::thanhchan, true},   {"deck", tags::cau, true},        {"ramp", tags::taucat, true},
        {"checkleft", tags::die, false},   {"checkrigh", tags::ship, false}, {"roof", tags::headship, false},
        {"Front", "Die", false},
    };
    std::vector<GameObject*> roots;
    // Ten obstacles, 0.6 apart, run from x -3 to 2.4, all 8 units ahead of the runner. Their boxes
    // are 2 wide and so overlap, which means each one must be judged by itself.
    float x = -3;
    for (const auto& c : cases) {
        // Plain pointers are enough here, because a smashed root is switched off and not
        // destroyed, and can still be read after the frames have run.
        roots.push_back(&obstacle(std::string(c.child) + "root", c.child, c.tag, vec3(x, 40, 2008)));
        x += 0.6f;
    }
    Slideraxspeed::instance->showCharge(1);
    Slideraxspeed::instance->ClicToMaxSpeed();
    game.frames(3);
    int expected = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i]->activeSelf(), !cases[i].smashed) << cases[i].child << " tagged " << cases[i].tag;
        // A true adds 1, so the six smashed rows give 6. An obstacle that threw two wrecks would
        // push the count above this.
        expected += cases[i].smashed;
    }
    EXPECT_EQ(wrecks(), expected) << "one wreck for each";
}

TEST_F(Volumes, ADashDestroysJetpackAndLongFlightPickupsOnly) {
    runAt(2000);
    // A Ref turns false once its object is destroyed. A plain pointer would be left dangling and
    // could not be tested after the frames.
    host::Ref<GameObject> jet = &taggedTrigger("itembay", tags::bay, vec3(0, 40, 2006));
    host::Ref<GameObject> flight = &taggedTrigger("itembaycao", tags::baycao, vec3(1, 40, 2006));
    // The magnet lies as near as the other two and differs in its tag, so its survival shows that
    // the tag decides.
    host::Ref<GameObject> magnet = &taggedTrigger("itemnamcham", tags::namcham, vec3(-1, 40, 2006));
    Slideraxspeed::instance->showCharge(1);
    Slideraxspeed::instance->ClicToMaxSpeed();
    game.frames(3);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(flight);
    EXPECT_TRUE(magnet);
    EXPECT_EQ(wrecks(), 0);
}

TEST_F(Volumes, AWreckFliesWithWholeNumberVelocitiesInItsRanges) {
    std::set<int> xs, ys, zs;
    for (int i = 0; i < 400; ++i) {
        GameObject& w = smash().fling(smash().createship, vec3(0, 40, 3000), host::quat(1, 0, 0, 0));
        // Read before any frame runs, so that no physics step has changed the velocity since the
        // fling.
        const vec3 v = w.getComponent<host::Rigidbody>()->velocity();
        // This also makes the casts below exact. A cast cuts towards zero, so -7.5 would otherwise
        // be stored as -7 and pass unnoticed.
        for (float c : {v.x, v.y, v.z}) EXPECT_EQ(c, std::floor(c));
        xs.insert(static_cast<int>(v.x));
        ys.insert(static_cast<int>(v.y));
        zs.insert(static_cast<int>(v.z));
        w.setActive(false);  // back in the pool: the next one flies it again
    }
    game.frames(1);
    // A set is sorted, so begin and rbegin are the lowest and highest values drawn. The upper
    // bounds are left out of the ranges: x stops at 7, y at 29 and z at 69. With 400 even draws,
    // missing an end value is next to impossible.
    EXPECT_EQ(*xs.begin(), -8);
    EXPECT_EQ(*xs.rbegin(), 7);
    EXPECT_EQ(*ys.begin(), 10);
    EXPECT_EQ(*ys.rbegin(), 29);
    EXPECT_EQ(*zs.begin(), 50);
    EXPECT_EQ(*zs.rbegin(), 69);
    EXPECT_EQ(wrecks(), 0);
}

TEST_F(Volumes, AWrecksBodyComesOnLateGoesOffAndTheWreckIsGoneAfterThreeSeconds) {
    GameObject& w = smash().fling(smash().cotdien, vec3(0, 60, 3000), host::quat(1, 0, 0, 0));
    auto* box = w.transform().child(0).gameObject().getComponent<host::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(w.transform().child(0).gameObject().tag, tags::speeditem) << "a runner that touches it takes it away";
    seconds(0.55);
    EXPECT_TRUE(box->enabled());
    // The clock now stands at 2.05 s after the fling, so the body has come on and gone off again
    // in between.
    seconds(1.5);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(w.getComponent<host::Rigidbody>()->velocity().x, 0);
    // This brings the total to 3.05 s, just past the wreck's three seconds.
    seconds(1);
    EXPECT_FALSE(w.activeInHierarchy()) << "gone 3 s after it was flung";
    EXPECT_EQ(wrecks(), 0);
}

TEST_F(Volumes, AWreckTakenApartEarlyLeavesNothingBehind) {
    // The first pass destroys only the first child, which carries the box; the second destroys the
    // whole wreck.
    for (bool wholeWreck : {false, true}) {
        GameObject& w = smash().fling(smash().createship, vec3(0, 60, 3000), host::quat(1, 0, 0, 0));
        host::Ref<GameObject> ref = &w;
        seconds(1);
        // The runner's touch takes its body; anything else may take it all.
        game.scene().destroy(wholeWreck ? w : w.transform().child(0).gameObject());
        seconds(0.5);
        // After 1.5 s a wreck without its body still exists, while one destroyed whole is gone.
        ASSERT_EQ(static_cast<bool>(ref), !wholeWreck);
        if (ref) { EXPECT_NE(ref->getComponent<host::Rigidbody>()->velocity().y, -5) << "no body: no fall"; }
        // The total is now 3.1 s. The wreck that lost its body is destroyed at the end of its
        // time, where a whole one would be switched off and kept.
        seconds(1.6);
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(wrecks(), 0);
    const int built = Itemmaxspeed::wrecksBuiltAtStart();
    EXPECT_EQ(smash().pool().waiting(), built - 2) << "neither goes back to the pool";
    // Never flung again: the next smash of its kind takes a whole wreck.
    GameObject& next = smash().fling(smash().createship, vec3(0, 60, 3000), host::quat(1, 0, 0, 0));
    EXPECT_TRUE(WreckPool::box(next));
    // Switching a wreck off puts it back in the pool, so only the two lost ones are short when the
    // run is reset.
    next.setActive(false);
    // A lost run builds again what was lost, out of sight.
    Slideraxspeed::instance->Getfalse();
    game.frames(2);
    EXPECT_EQ(smash().pool().waiting(), built);
    EXPECT_EQ(wrecks(), 0);
}

TEST_F(Volumes, WrecksAreBuiltAtStartAndFlyAgainOnceTheirThreeSecondsAreOver) {
    const int built = Itemmaxspeed::wrecksBuiltAtStart();
    EXPECT_EQ(smash().pool().waiting(), built) << "built at scene start";
    EXPECT_EQ(wrecks(), 0) << "none in sight";
    // The probe counts wrecks in flight and not those waiting: 0 here, perKind + 1 after the
    // flings below.
    EXPECT_EQ(game.engine->probes().get("wrecks.count").asNumber(), 0);
    std::set<std::string> kinds;
    int perKind = 0;
    // Inactive objects are included on purpose, unlike in wrecks(), since all the wrecks are still
    // waiting at this point.
    for (const auto& o : game.scene().objects())
        if (o && o->name.starts_with("wreck")) {
            ASSERT_TRUE(o->getComponent<host::Rigidbody>()) << o->name;
            ASSERT_TRUE(WreckPool::box(*o)) << o->name;
            kinds.insert(o->name);
            perKind += o->name == "wreckmovingtrain(Clone)";
        }
    EXPECT_EQ(kinds.size(), 8u) << "every kind";
    // With none of this kind waiting, the loop below would fling nothing and its check would pass
    // without proving anything.
    ASSERT_GT(perKind, 0);

    // A dash through a dense stretch: every kind, as many as wait and one more.
    const std::size_t objectsBefore = game.scene().objects().size();
    std::vector<GameObject*> first;
    for (int i = 0; i < perKind; ++i) first.push_back(&smash().fling(smash().taudi, vec3(0, 60, 3000), host::quat(1, 0, 0, 0)));
    // No frame has run since the first count, so a larger number could only come from a wreck
    // built by fling.
    EXPECT_EQ(game.scene().objects().size(), objectsBefore) << "no new wreck while one of its kind waits";
    GameObject& extra = smash().fling(smash().taudi, vec3(0, 60, 3000), host::quat(1, 0, 0, 0));
    EXPECT_GT(game.scene().objects().size(), objectsBefore) << "one more than wait is built";
    EXPECT_TRUE(extra.getComponent<host::Rigidbody>() && WreckPool::box(extra));
    EXPECT_EQ(smash().wrecksFlying(), perKind + 1);
    EXPECT_EQ(game.engine->probes().get("wrecks.count").asNumber(), perKind + 1);

    seconds(3.05);
    EXPECT_EQ(smash().wrecksFlying(), 0);
    EXPECT_EQ(wrecks(), 0);
    // The pool keeps the extra wreck instead of trimming back to its first size, so it now holds
    // built + 1.
    EXPECT_EQ(smash().pool().waiting(), built + 1) << "all back, the extra one too";

    // A wreck back from a flight flies as a new one does.
    const std::size_t objectsNow = game.scene().objects().size();
    GameObject& again = smash().fling(smash().taudi, vec3(1, 70, 4000), host::quat(1, 0, 0, 0));
    EXPECT_EQ(game.scene().objects().size(), objectsNow);
    // Which of the returned wrecks comes out is left open; it only has to be one that has flown
    // before.
    EXPECT_TRUE(std::find(first.begin(), first.end(), &again) != first.end() || &again == &extra);
    EXPECT_TRUE(again.activeInHierarchy());
    const vec3 v = again.getComponent<host::Rigidbody>()->velocity();
    EXPECT_TRUE(v.y >= 10 && v.y < 30 && v.z >= 50 && v.z < 70) << v.y << " " << v.z;
    EXPECT_FALSE(WreckPool::box(again)->enabled()) << "its body comes on late again";
    const vec3 at = again.transform().position();
    EXPECT_NEAR(at.z, 4000, 0.01f);
    seconds(0.55);
    EXPECT_TRUE(WreckPool::box(again)->enabled());
    // Even the slowest wreck, at 50 units a second, covers about 27 units in 0.55 s, so 4020
    // leaves some room. A wreck that went on from its old place near z 3000 would fail.
    EXPECT_GT(again.transform().position().z, 4020) << "it flies from where it was flung";
}

// ---- The activation window ----

struct LaneCase {
    float x;
    const char* effect;  // none exactly on the lane edges
};

TEST_F(Volumes, ACoinComingInIsSwitchedOnWithItsLaneEffect) {
    // The middle lane lies strictly between -0.1 and 0.1: -0.05 still gives bum, while -0.1 and
    // 0.1 themselves give no effect.
    const LaneCase cases[] = {{-2.5f, "bumleft"}, {0, "bum"}, {2.5f, "bumright"}, {-0.05f, "bum"},
                              {0.1f, nullptr},    {-0.1f, nullptr}};
    for (const LaneCase& c : cases) {
        // The case before leaves its effect switched on, so all three are cleared or the next
        // check would see the old one.
        for (GameObject* e : {window().bumleft.get(), window().bum.get(), window().bumright.get()}) e->setActive(false);
        GameObject& coin = game.scene().instantiate(Makesupway::makemap->makeitemcoin, vec3(c.x, 0.5f, 500), host::quat(1, 0, 0, 0));
        // Switched off first, so that finding it on afterwards proves the window did it.
        coin.transform().child(0).gameObject().setActive(false);
        // The handler is called directly, so the coin need not be within the window's reach and no
        // frame has to run.
        window().onTriggerEnter(*coin.getComponent<host::Collider>());
        EXPECT_TRUE(coin.getComponent<Chekdestroi>()->enabled()) << c.x;
        EXPECT_TRUE(coin.transform().child(0).gameObject().activeSelf()) << c.x;
        for (GameObject* e : {window().bumleft.get(), window().bum.get(), window().bumright.get()}) {
            // The null check must come first, because comparing a std::string with a null pointer
            // is undefined.
            const bool placed = c.effect && e->name == c.effect;
            EXPECT_EQ(e->activeSelf(), placed) << e->name << " for a coin at " << c.x;
            if (placed) { EXPECT_EQ(e->transform().position(), coin.transform().position()); }
        }
        game.scene().destroy(coin);
    }
}

TEST_F(Volumes, WhatLeavesTheWindowIsSwitchedOffDestroyedOrDeactivated) {
    Makesupway& track = *Makesupway::makemap;
    GameObject& coin = game.scene().instantiate(track.makeitemcoin, vec3(0, 0.5f, 500), host::quat(1, 0, 0, 0));
    // Enabled by hand, as if the coin had already come in; otherwise the check that leaving
    // disables it would prove nothing.
    coin.getComponent<Chekdestroi>()->setEnabled(true);
    window().onTriggerExit(*coin.getComponent<host::Collider>());
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_FALSE(coin.getComponent<Chekdestroi>()->enabled());
    EXPECT_FALSE(coin.transform().child(0).gameObject().activeSelf());

    host::Ref<GameObject> key = &game.scene().instantiate(track.makeitemkey, vec3(0, 0.7f, 500), host::quat(1, 0, 0, 0));
    window().onTriggerEnter(*key->getComponent<host::Collider>());
    EXPECT_TRUE(key->getComponent<Intheitem>()->enabled());
    window().onTriggerExit(*key->getComponent<host::Collider>());
    // Destruction shows only after a frame, so the Ref is tested after this one.
    game.frames(1);
    EXPECT_FALSE(key);

    // Passed obstacles go back to the track once the runner is past z 30, unless
    // they lie under the track's own roots.
    const struct { float runnerZ; const char* root; bool stays; } cases[] = {
        {30, "thanhchanthap(Clone)", true}, {30.5f, "thanhchanthap(Clone)", false}, {500, "map4", true},
        {500, "mainmap", true},             {500, "maphd", true},                    {500, "tauchet1(Clone)", false},
    };
    for (const auto& c : cases) {
        // The runner's z is what decides: at exactly 30 the obstacle stays, at 30.5 it goes. The
        // obstacle itself is always put 40 behind.
        runner().setPosition(vec3(0, 0.8f, c.runnerZ));
        GameObject& r = obstacle(c.root, "board", tags::die, vec3(0, 0.5f, c.runnerZ - 40));
        // The collider handed over is the child's, but it is the root whose name is checked and
        // which is switched off.
        window().onTriggerExit(*r.transform().child(0).gameObject().getComponent<host::Collider>());
        EXPECT_EQ(r.activeSelf(), c.stays) << c.root << " with the runner at " << c.runnerZ;
        game.scene().destroy(r);
    }
}

TEST_F(Volumes, ThePickupWindowShowsPickupsAndKeepsDoubleCoins) {
    Makesupway& track = *Makesupway::makemap;
    const struct { host::Template* tpl; bool destroyed; } cases[] = {
        {&track.makeitemx2coin, false}, {&track.makeitemhutcoin, true}, {&track.makeitembox, true}};
    for (const auto& c : cases) {
        host::Ref<GameObject> item = &game.scene().instantiate(*c.tpl, vec3(0, 0.7f, 500), host::quat(1, 0, 0, 0));
        item->transform().child(0).gameObject().setActive(false);
        pickupWindow().onTriggerEnter(*item->getComponent<host::Collider>());
        EXPECT_TRUE(item->transform().child(0).gameObject().activeSelf()) << item->tag;
        pickupWindow().onTriggerExit(*item->getComponent<host::Collider>());
        game.frames(1);
        EXPECT_EQ(!item, c.destroyed) << c.tpl;
        // Only the double coin survives its exit, so it is removed here before the next case.
        if (item) game.scene().destroy(*item);
    }
}

TEST_F(Volumes, TheWindowTravelsWithTheRunnerAndSwitchesWhatItMeets) {
    runAt(1500);
    // Lowers the runner from y 40 to track height, where the coins at y 0.5 can meet the window.
    runner().setPosition(vec3(0, 0.8f, 1500));
    Makesupway& track = *Makesupway::makemap;
    GameObject& coin = game.scene().instantiate(track.makeitemcoin, vec3(2.5f, 0.5f, 1600), host::quat(1, 0, 0, 0));
    GameObject& far = game.scene().instantiate(track.makeitemcoin, vec3(0, 0.5f, 1700), host::quat(1, 0, 0, 0));
    // Here the window meets the coins through the frames themselves, not through direct calls to
    // its handlers.
    game.frames(3);
    EXPECT_TRUE(coin.getComponent<Chekdestroi>()->enabled()) << "100 ahead is inside";
    EXPECT_FALSE(far.getComponent<Chekdestroi>()->enabled()) << "200 ahead is not yet";
    // The move puts the far coin 60 ahead, inside the window, and the near one 40 behind, outside
    // it.
    runner().setPosition(vec3(0, 0.8f, 1640));
    game.frames(3);
    EXPECT_TRUE(far.getComponent<Chekdestroi>()->enabled());
    EXPECT_FALSE(coin.activeSelf()) << "40 behind the runner, out of sight: switched off";
}

TEST_F(Volumes, GetStartrotaySwitchesTheWindowAndTheCamerasDepth) {
    auto& box = *window().gameObject().getComponent<host::BoxCollider>();
    EXPECT_FALSE(box.enabled()) << "off in the menu";
    host::Camera& cam = *host::Camera::main();
    // Any value but 100 would do; it shows that the 100 below is set by the call and was not there
    // before.
    cam.farClipPlane = 3;
    window().GetStartrotay(true);
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(cam.farClipPlane, 100);
    window().GetStartrotay(false);
    EXPECT_FALSE(box.enabled());
}

} // namespace
