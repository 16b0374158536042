/*
 * Checks how tasks, coroutines started by a component, wait, resume and end. Tasks offers small
 * coroutines that log as they resume, several with the frame number. Fixture loads one object with
 * it and runs a frame, so its tests start their first tasks in frame 1 and count from there. A
 * task's life is tied to its object being active, not to its component being enabled.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace host;
using Lines = std::vector<std::string>;

namespace {

class Tasks : public Component {
public:
    explicit Tasks(Journal& j) : j(j) {}
    Journal& j;

    // label is taken by value because the coroutine outlives the caller's temporary string; a
    // reference would dangle after the first wait.
    Task seconds(double s, std::string label) {
        j.add(label + ".begin");
        co_await wait::seconds(s);
        j.add(label + ".end@" + std::to_string(time().frameCount()));
    }
    Task unscaled(double s) {
        co_await wait::unscaledSeconds(s);
        j.add("unscaled.end@" + std::to_string(time().frameCount()));
    }
    Task frames(int n) {
        for (int i = 0; i < n; ++i) co_await wait::frame();
        j.add("frames.end@" + std::to_string(time().frameCount()));
    }
    Task ticks(std::string label, int n) {
        for (int i = 0; i < n; ++i) {
            co_await wait::frame();
            j.add(label + std::to_string(i));
        }
    }
    Task child() {
        j.add("child.begin");
        co_await wait::frame();
        j.add("child.end");
    }
    Task parent() {
        co_await child();
        j.add("parent.after");
    }
};

struct Fixture : ::testing::Test {
    Journal j;
    Engine e;
    Tasks* t = nullptr;
    void SetUp() override {
        e.registerScene("s", [&](Scene& s) { t = &s.createObject("t").addComponent<Tasks>(j); });
        e.loadScene("s");
        e.frame(1.0 / 60);  // frame 1
    }
    void frames(int n) { for (int i = 0; i < n; ++i) e.frame(1.0 / 60); }
};

TEST_F(Fixture, StartRunsToTheFirstWaitAtOnce) {
    t->startTask(t->seconds(1, "a"));
    EXPECT_EQ(j.take(), (Lines{"a.begin"}));
}

TEST_F(Fixture, SecondsWaitEndsInTheFirstResumePhaseAfterThatMuchScaledTime) {
    struct Case { double wait; int frameEnds; };
    // Started in frame 1; 0.1 s is 6 frames of 1/60 s; anything under a frame lasts one frame.
    for (Case c : {Case{0.1, 7}, Case{0.0001, 2}, Case{0, 2}, Case{0.5, 31}}) {
        Engine e2;
        Journal j2;
        Tasks* t2 = nullptr;
        e2.registerScene("s", [&](Scene& s) { t2 = &s.createObject("t").addComponent<Tasks>(j2); });
        e2.loadScene("s");
        e2.frame(1.0 / 60);
        t2->startTask(t2->seconds(c.wait, "w"));
        // Forty frames outlast the longest case: 0.5 s is 30 frames, so it ends in frame 31.
        for (int i = 0; i < 40; ++i) e2.frame(1.0 / 60);
        EXPECT_EQ(j2.take(), (Lines{"w.begin", "w.end@" + std::to_string(c.frameEnds)})) << "wait " << c.wait;
    }
}

TEST_F(Fixture, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
    t->startTask(t->seconds(0.05, "a"));
    t->startTask(t->frames(1));
    t->startTask(t->unscaled(0.05));
    j.take();
    e.time().setTimeScale(0);
    frames(10);
    // 0.05 s is 3 frames, so the unscaled wait ends in frame 4. A scale of 0 also holds the frame
    // wait, through frames 2 to 11.
    EXPECT_EQ(j.take(), (Lines{"unscaled.end@4"}));
    e.time().setTimeScale(1);
    frames(4);
    // Frame 12 is the first with scaled time, which ends the one-frame wait; the 0.05 s wait needs
    // frames 12, 13 and 14.
    EXPECT_EQ(j.take(), (Lines{"frames.end@12", "a.end@14"}));
}

TEST_F(Fixture, DeactivationEndsTasksButDisablingDoesNot) {
    t->startTask(t->frames(3));
    t->setEnabled(false);
    frames(3);
    EXPECT_EQ(j.take(), (Lines{"frames.end@4"}));
    t->setEnabled(true);
    t->startTask(t->frames(3));
    t->gameObject().setActive(false);
    // No frame runs between the two calls, so it is setActive(false) itself that ends the task,
    // and reactivation does not bring it back.
    t->gameObject().setActive(true);
    frames(5);
    EXPECT_TRUE(j.take().empty());
    EXPECT_EQ(e.tasks().running(), 0u);
}

TEST_F(Fixture, StartingOnAnInactiveObjectDoesNothing) {
    t->gameObject().setActive(false);
    EXPECT_FALSE(t->startTask(t->seconds(0, "x")));
    EXPECT_TRUE(j.take().empty());
}

TEST_F(Fixture, DestroyingTheOwnerEndsItsTasks) {
    t->startTask(t->frames(5));
    e.scene().destroy(t->gameObject());
    frames(8);
    EXPECT_TRUE(j.take().empty());
    EXPECT_EQ(e.tasks().running(), 0u);
}

TEST_F(Fixture, AwaitingATaskRunsItAsASubTask) {
    t->startTask(t->parent());
    EXPECT_EQ(j.take(), (Lines{"child.begin"}));
    frames(1);
    // The parent goes on in the same frame in which its child ends, without waiting for a further
    // one.
    EXPECT_EQ(j.take(), (Lines{"child.end", "parent.after"}));
}

TEST_F(Fixture, StopEndsOneTaskAndStaleIdsAreIgnored) {
    TaskId a = t->startTask(t->frames(2));
    TaskId b = t->startTask(t->frames(2));
    t->stopTask(a);
    frames(3);
    EXPECT_EQ(j.take(), (Lines{"frames.end@3"}));
    EXPECT_FALSE(e.tasks().isRunning(b));
    t->stopTask(a);  // stale: nothing happens
}

TEST_F(Fixture, ResumeOrderStaysStartOrderWhenTasksBetweenThemEnd) {
    for (auto [label, n] : {std::pair{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}}) t->startTask(t->ticks(label, n));
    frames(3);
    // b and d keep their order after a and c have ended, so finished tasks must be removed without
    // moving the last one into the gap.
    EXPECT_EQ(j.take(), (Lines{"a0", "b0", "c0", "d0", "b1", "d1", "b2", "d2"}));
}

TEST_F(Fixture, WarmPoolServesFramesWithoutTheHeap) {
    for (int i = 0; i < 100; ++i) t->startTask(t->frames(1));
    frames(2);
    // The first round fills the pool with enough memory for 100 tasks at once; as later rounds
    // hold no more than that, the heap count must stay put.
    const auto before = taskpool::heapAllocations();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 100; ++i) t->startTask(t->frames(1));
        frames(2);
    }
    EXPECT_EQ(taskpool::heapAllocations(), before);
}

} // namespace
