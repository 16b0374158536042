/*
 * Runs an engine frame by frame and compares the order in which components, physics, drivers and
 * tasks write to a shared journal. A test registers a scene, loads it, empties the journal with
 * take(), runs a frame and compares the lines written since. Where a journal is used it is
 * declared before the engine: components and the physics fake hold references to it, and locals
 * are destroyed in reverse order, so it outlives them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"

using namespace host;
using Lines = std::vector<std::string>;

namespace {

// Moves nothing; each step only leaves a "physics" line, which places the step among the other
// phases and lets a test count steps.
struct FakePhysics : PhysicsBackend {
    explicit FakePhysics(Journal& j) : j(j) {}
    void step(float) override { j.add("physics"); }
    void reset() override {}
    Journal& j;
};

// Starts a task from update that records when it resumes.
class Waiter : public Component {
public:
    explicit Waiter(Journal& j) : j(j) {}
    void start() override { startTask(run()); }
    // Each line after a co_await marks the point in the frame where the engine resumed the task.
    Task run() {
        j.add("task.begin");
        co_await wait::physicsStep();
        j.add("task.afterStep");
        co_await wait::frame();
        j.add("task.afterFrame");
    }
    Journal& j;
};

TEST(Lifecycle, OneFrameRunsThePhasesInTheDocumentedOrder) {
    Journal j;
    Engine e;
    e.setPhysics(std::make_unique<FakePhysics>(j));
    e.render = [&](Scene&) { j.add("render"); };
    e.registerScene("s", [&](Scene& s) {
        s.createObject("a").addComponent<Recorder>(j, "a");
        s.createObject("b").addComponent<Recorder>(j, "b");
    });
    e.loadScene("s");
    // Loading creates and enables one component before going on to the next, and runs no start
    // yet.
    EXPECT_EQ(j.take(), (Lines{"a.create", "a.enable", "b.create", "b.enable"}));

    // 0.02 s is exactly one fixed step. Physics steps in this first frame, but the components have
    // not started, so they get no fixed update.
    e.frame(0.02);
    EXPECT_EQ(j.take(), (Lines{"physics", "a.start", "b.start", "a.update", "b.update", "a.late", "b.late", "render"}))
        << "no fixed update before start; start before update";

    // From the second frame on, every component finishes a phase before the next phase begins, in
    // creation order.
    e.frame(0.02);
    EXPECT_EQ(j.take(), (Lines{"a.fixed", "b.fixed", "physics", "a.update", "b.update", "a.late", "b.late", "render"}));
}

// Drivers feed a frame's input before anything reads it, in the order they
// were added; one may set the frame's time (a replay) or take itself out.
TEST(Lifecycle, FrameDriversRunBeforeTheInputStepAndMaySetTheFrameTime) {
    struct Driver : FrameDriver {
        Driver(Journal& j, std::string n, double dt = 0) : j(j), name(std::move(n)), dt(dt) {}
        void beforeFrame(Engine& e, double& frameDt) override {
            j.add(name + (e.input().pointer.pressed ? ".sees-press" : ".driver"));
            // A dt of 0 leaves the time passed to frame() as it is.
            if (dt > 0) frameDt = dt;
            // Pressed from inside the first driver, so the second can show that it sees input fed
            // earlier in the same frame.
            if (name == "a") e.input().pointerDown({1, 1});
            // Removal happens while the engine is going through its drivers; b must still get its
            // turn in that frame.
            if (leave) e.removeDriver(*this);
        }
        Journal& j;
        std::string name;
        double dt;
        bool leave = false;
    };
    Journal j;
    Engine e;
    e.setPhysics(std::make_unique<FakePhysics>(j));
    e.registerScene("s", [&](Scene& s) { s.createObject("a").addComponent<Recorder>(j, "a"); });
    e.loadScene("s");
    e.frame(0.02);
    // Drops the loading and first-frame lines, so that start does not appear in the comparisons
    // below.
    j.take();
    Driver a(j, "a", 0.04), b(j, "b");
    e.addDriver(a);
    e.addDriver(b);
    e.addDriver(a);  // once only
    a.leave = true;
    e.frame(0.02);
    EXPECT_EQ(j.take(), (Lines{"a.driver", "b.sees-press", "a.fixed", "physics", "a.fixed", "physics", "a.update", "a.late"}))
        << "the drivers first, each seeing the earlier one's input; 0.04 s of time is two steps";
    e.frame(0.02);
    // The press is gone by the next frame, so b writes ".driver", and without a's 0.04 the frame
    // is back to one step.
    EXPECT_EQ(j.take(), (Lines{"b.driver", "a.fixed", "physics", "a.update", "a.late"}));
    // The engine was given a reference and b is destroyed before the engine, so it is taken out
    // first; a has already removed itself.
    e.removeDriver(b);
}

TEST(Lifecycle, TasksResumeAfterThePhysicsStepAndAfterUpdate) {
    Journal j;
    Engine e;
    e.setPhysics(std::make_unique<FakePhysics>(j));
    e.registerScene("s", [&](Scene& s) {
        s.createObject("r").addComponent<Recorder>(j, "r");
        s.createObject("w").addComponent<Waiter>(j);
    });
    e.loadScene("s");
    j.take();
    e.frame(0.02);  // task starts in start(), after this frame's step
    EXPECT_EQ(j.take(), (Lines{"physics", "r.start", "task.begin", "r.update", "r.late"}));
    // The wait for a physics step ends in this frame, after the step and before any update.
    e.frame(0.02);
    EXPECT_EQ(j.take(), (Lines{"r.fixed", "physics", "task.afterStep", "r.update", "r.late"}));
    // The frame wait began before the second frame's update, yet it does not end after that
    // update: it resumes after the next frame's update and before the late phase.
    e.frame(0.02);
    EXPECT_EQ(j.take(), (Lines{"r.fixed", "physics", "r.update", "task.afterFrame", "r.late"}));
}

TEST(Lifecycle, FixedStepsFollowScaledTimeWithACap) {
    Journal j;
    Engine e;
    e.setPhysics(std::make_unique<FakePhysics>(j));
    e.registerScene("s", [](Scene&) {});
    e.loadScene("s");
    // The carry is the scaled time left over toward the next step.
    struct Case { double dt; float scale; int steps; double carry; };
    // The cases share one engine, so their order matters and each starts from the carry before it.
    // 0.05 gives two steps of 0.02 and leaves 0.01; adding 0.01 makes one step and leaves 0. The
    // 1.0 frame is cut to 0.333: 16 steps and 0.013. Scale 0 adds nothing; then 0.1 at half scale
    // gives 0.05 + 0.013 = 0.063, three steps and 0.003.
    for (Case c : {Case{0.05, 1, 2, 0.01}, Case{0.01, 1, 1, 0}, Case{1.0, 1, 16, 0.013}, Case{0.1, 0, 0, 0.013},
                   Case{0.1, 0.5f, 3, 0.003}}) {
        e.time().setTimeScale(c.scale);
        j.take();
        e.frame(c.dt);
        // The scene is empty, so physics is the only writer and the line count is the step count.
        EXPECT_EQ(static_cast<int>(j.take().size()), c.steps) << "dt " << c.dt << " scale " << c.scale;
        EXPECT_NEAR(e.time().fixedCarry(), c.carry, 1e-6) << "dt " << c.dt << " scale " << c.scale;
    }
}

TEST(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutASecondCreate) {
    Journal j;
    Engine e;
    GameObject* parent = nullptr;
    e.registerScene("s", [&](Scene& s) {
        parent = &s.createObject("p");
        s.createObject("c", parent).addComponent<Recorder>(j, "c");
    });
    e.loadScene("s");
    e.frame(0.016);
    j.take();
    parent->setActive(false);
    EXPECT_FALSE(parent->findChild("c")->activeInHierarchy());
    EXPECT_TRUE(parent->findChild("c")->activeSelf());
    // A frame with the parent inactive must add no lines for the child.
    e.frame(0.016);
    parent->setActive(true);
    EXPECT_EQ(j.take(), (Lines{"c.disable", "c.enable"}));
}

// Switches other components on and off from its own update.
class Switcher : public Recorder {
public:
    using Recorder::Recorder;
    // Runs after the component's own line is written, so whatever it switches happens in the
    // middle of the update pass.
    std::function<void()> onUpdate;
    void update() override {
        Recorder::update();
        if (onUpdate) onUpdate();
    }
};

// Empties the journal, and drops the enable and disable lines that the switching itself writes.
Lines updates(Journal& j) {
    Lines out;
    for (const std::string& l : j.take())
        if (l.ends_with(".update")) out.push_back(l);
    return out;
}

TEST(Lifecycle, ComponentsSwitchedDuringUpdateTakeTheirTurnByCreationOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> offBefore;  // switched off a few frames earlier
        std::function<void(Recorder& early, Recorder& late)> during;
        Lines thisFrame, nextFrame;
    };
    const Lines all{"early.update", "switch.update", "late.update"};
    const Case cases[] = {
        {"a later one switched back on is updated in the same pass", {"late"},
         [](Recorder&, Recorder& late) { late.setEnabled(true); }, all, all},
        {"an earlier one switched back on waits for the next pass", {"early"},
         [](Recorder& early, Recorder&) { early.setEnabled(true); }, {"switch.update", "late.update"}, all},
        {"switched off and on again it is updated once", {},
         [](Recorder&, Recorder& late) { late.setEnabled(false); late.setEnabled(true); }, all, all},
        {"a later one switched off is skipped", {},
         [](Recorder&, Recorder& late) { late.setEnabled(false); }, {"early.update", "switch.update"}, {"early.update", "switch.update"}},
        {"an object deactivated and reactivated keeps its place", {},
         [](Recorder&, Recorder& late) { late.gameObject().setActive(false); late.gameObject().setActive(true); }, all, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal j;
        Engine e;
        Recorder* early = nullptr;
        Recorder* late = nullptr;
        Switcher* sw = nullptr;
        // The switcher is created between the other two, so when it runs the early one's turn has
        // passed and the late one's is still to come.
        e.registerScene("s", [&](Scene& s) {
            early = &s.createObject("early").addComponent<Recorder>(j, "early");
            sw = &s.createObject("switch").addComponent<Switcher>(j, "switch");
            late = &s.createObject("late").addComponent<Recorder>(j, "late");
        });
        e.loadScene("s");
        e.frame(0.016);
        for (const char* name : c.offBefore) (std::string(name) == "early" ? early : late)->setEnabled(false);
        // Frames in between, so the switched-off ones have left the pass.
        for (int i = 0; i < 3; ++i) e.frame(0.016);
        j.take();
        sw->onUpdate = [&] { c.during(*early, *late); };
        e.frame(0.016);
        EXPECT_EQ(updates(j), c.thisFrame);
        // Cleared so that the next frame shows the settled state without switching again.
        sw->onUpdate = nullptr;
        e.frame(0.016);
        EXPECT_EQ(updates(j), c.nextFrame);
    }
}

TEST(Lifecycle, InactiveObjectsAreCreatedOnlyWhenFirstActivated) {
    Journal j;
    Engine e;
    GameObject* o = nullptr;
    e.registerScene("s", [&](Scene& s) {
        o = &s.createObject("o");
        // Deactivated before the component is added, so that adding it does not run create.
        o->setActive(false);
        o->addComponent<Recorder>(j, "o");
    });
    e.loadScene("s");
    e.frame(0.016);
    EXPECT_TRUE(j.take().empty());
    EXPECT_EQ(e.scene().find("o"), nullptr) << "find sees active objects only";
    EXPECT_EQ(e.scene().findAny("o"), o);
    o->setActive(true);
    // The two frames add up to 0.032 s, enough for a fixed step, but there is no "o.fixed" because
    // the object has not started when the step runs.
    e.frame(0.016);
    EXPECT_EQ(j.take(), (Lines{"o.create", "o.enable", "o.start", "o.update", "o.late"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
    Journal j;
    Engine e;
    e.registerScene("s", [&](Scene& s) {
        auto& p = s.createObject("p");
        p.addComponent<Recorder>(j, "p");
        s.createObject("child", &p).addComponent<Recorder>(j, "child");
    });
    e.loadScene("s");
    e.frame(0.016);
    GameObject* p = e.scene().find("p");
    Ref<GameObject> handle(p);
    Ref<Recorder> comp(p->findChild("child")->getComponent<Recorder>());
    j.take();
    // Only marks the object: both it and its child go through one more full frame, and are then
    // torn down child first.
    e.scene().destroy(*p);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    e.frame(0.016);
    // From here on only the handles may be used, as the raw pointer p no longer points to a live
    // object.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(e.scene().findAny("child"), nullptr);
    EXPECT_EQ(j.take(), (Lines{"p.fixed", "child.fixed", "p.update", "child.update", "p.late", "child.late", "child.disable", "child.destroy",
                               "p.disable", "p.destroy"}));
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Engine e;
    e.registerScene("s", [](Scene& s) { s.createObject("x"); });
    e.loadScene("s");
    Ref<GameObject> x(e.scene().find("x"));
    e.scene().destroy(*x, 0.1f);
    // Five frames make about 0.083 s, short of the 0.1 s delay; the sixth at scale 1, after the
    // pause, reaches it.
    for (int i = 0; i < 5; ++i) e.frame(1.0 / 60);
    EXPECT_TRUE(x);
    e.time().setTimeScale(0);
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    EXPECT_TRUE(x) << "a time scale of 0 holds the delay";
    e.time().setTimeScale(1);
    e.frame(1.0 / 60);
    EXPECT_FALSE(x);
}

TEST(Lifecycle, SceneReloadBuildsAFreshSceneAndKeepsStatics) {
    static int loads = 0;
    Engine e;
    e.registerScene("s", [](Scene& s) { ++loads; s.createObject("o"); });
    e.loadScene("s");
    Ref<GameObject> first(e.scene().find("o"));
    e.loadScene("s");
    // The new scene has an object of the same name, but a handle follows the object and not the
    // name, so it empties.
    EXPECT_FALSE(first);
    EXPECT_NE(e.scene().find("o"), nullptr);
    EXPECT_EQ(loads, 2);
}

} // namespace
