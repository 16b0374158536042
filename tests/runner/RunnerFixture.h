#pragma once
// The real scene "mainlv" on the headless host, with a run started by hand.
#include <gtest/gtest.h>

#include <string>

#include "boost/Slideraxspeed.h"
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "flow/UImanager.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/physics/Physics.h"
#include "runner/Playermuving.h"
#include "runner/SwipeControls.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "support/GameHarness.h"

class RunnerTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        game = std::make_unique<GameHarness>();
        adverts_ = host::services().adverts().requests().interstitial;
        // A clear track: the generator would lay trains in the runner's way (its own
        // tests drive it), so it is switched off before it starts.
        if (host::GameObject* track = game->scene().findAny("Makesupway")) track->setActive(false);
        game->frames(10);  // starts, and lets the runner settle on the ground
        ASSERT_TRUE(Playermuving::player);
    }

    Playermuving& runner() { return *Playermuving::player; }
    host::vec3 pos() { return runner().position(); }
    host::Input& in() { return game->engine->input(); }
    void frames(int n) { game->frames(n); }
    template <class F> bool until(F done, double seconds) { return game->until(done, seconds); }
    double now() const { return game->engine->time().time(); }

    /// Starts a run by hand and waits until input is accepted (z > 1).
    void startRun(float speed = 15) {
        game->startRun(speed);
        ASSERT_TRUE(until([&] { return pos().z > 1; }, 2));
        frames(5);
    }
    /// Puts the standing runner on another x and lets it settle.
    void placeAt(float x) {
        host::vec3 p = pos();
        p.x = x;
        runner().setPosition(p);
        runner().setVelocity(host::vec3(0));
        frames(5);
    }
    /// Lets every lane change, snap and landing finish.
    void settle() { frames(60); }

    /// The scene's component of type T, made on an object of its own when the
    /// scene has none yet (its start runs in the next frame).
    template <class T> T& component(const char* name) {
        if (T* c = game->scene().findComponent<T>()) return *c;
        T& c = game->scene().createObject(name).addComponent<T>();
        frames(1);
        return c;
    }
    UImanager& flow() { return component<UImanager>("UImanager"); }
    /// Times the flow was told the run is lost: each asks for an advert.
    int lostCalls() const { return host::services().adverts().requests().interstitial - adverts_; }
    /// A power-up timer is running: its bar shows.
    static bool barShown(const UImanager::Bar& b) { return b && b->gameObject().activeSelf(); }
    Soundmanager& sound() { return component<Soundmanager>("Soundmanager"); }
    /// How many times the sound object's player of that name has started.
    int played(const char* child) {
        host::Transform& t = sound().transform();
        for (std::size_t i = 0; i < t.childCount(); ++i)
            if (host::GameObject& o = t.child(i).gameObject(); o.name == child)
                if (auto* p = o.getComponent<host::SoundPlayer>()) return p->plays();
        ADD_FAILURE() << "no sound player named " << child;
        return -1;
    }
    Perencamera& runCamera() { return component<Perencamera>("Perencamera"); }
    Camerafolow& cameraBody() { return component<Camerafolow>("Camerafolow"); }
    managerdata& profile() { return *managerdata::manager; }
    bool flag(const char* name) { return runner().animationPlayer->getBool(name); }

    /// A static solid box with a tag; `at` is its centre.
    host::GameObject& block(const char* tag, host::vec3 at, host::vec3 size, const char* name = "block") {
        host::GameObject& o = game->scene().createObject(name);
        o.tag = tag;
        o.transform().setPosition(at);
        o.addComponent<host::BoxCollider>().setSize(size);
        return o;
    }
    /// A trigger sphere with a tag (a coin, a pickup, a zone).
    host::GameObject& pickup(const char* tag, host::vec3 at, const char* name = "pickup", float radius = 0.5f) {
        host::GameObject& o = game->scene().createObject(name);
        o.tag = tag;
        o.transform().setPosition(at);
        auto& c = o.addComponent<host::SphereCollider>();
        c.setRadius(radius);
        c.setTrigger(true);
        return o;
    }
    /// A pickup a few units ahead of the runner in its lane.
    host::GameObject& pickupAhead(const char* tag, const char* name = "pickup") {
        const host::vec3 p = pos();
        return pickup(tag, host::vec3(p.x, p.y, p.z + 2), name);
    }

    /// A swipe over three frames: press, move, release.
    void swipe(host::vec2 from, host::vec2 to) {
        in().pointerDown(from);
        frames(1);
        in().pointerMove(to);
        frames(1);
        in().pointerUp(to);
        frames(1);
    }
    void swipeRight() { swipe({600, 300}, {800, 300}); }
    void swipeLeft() { swipe({600, 300}, {400, 300}); }
    void swipeUp() { swipe({600, 300}, {600, 500}); }
    void swipeDown() { swipe({600, 300}, {600, 100}); }
    void press(host::Key k) {
        in().keyDown(k);
        frames(1);
        in().keyUp(k);
    }

    std::unique_ptr<GameHarness> game;
    int adverts_ = 0;
};

/// The same scene once the loading screen has ended and the main menu is up.
class MenuTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        ASSERT_TRUE(until([&] { return active(flow().panelmain); }, 6));
    }
    static bool active(const UImanager::Object& o) { return o && o->activeInHierarchy(); }
    static std::string text(const UImanager::Label& l) { return l ? l->text : std::string("<none>"); }
};
