// Class-wide values and the current engine: what each engine starts from and
// which engine a component reaches, whatever else lives in the process.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"

using namespace host;

namespace {

// A component class with class-wide values, as the game's are declared.
class Counter : public Component {
public:
    static inline ClassValue<int> count{3};
    static inline ClassValue<bool> flag{true};
    static inline ClassValue<Ref<Counter>> last;

    void start() override { last = this; }
    void update() override {
        ++count;
        flag = false;
        seen = &engine();
        seenCurrent = Engine::current();
    }
    Engine* seen = nullptr;
    Engine* seenCurrent = nullptr;
};

Counter& build(Engine& e) {
    e.registerScene("s", [](Scene& s) { s.createObject("c").addComponent<Counter>(); });
    e.loadScene("s");
    return *e.scene().findComponent<Counter>();
}

} // namespace

TEST(ClassValues, AnEngineStartsFromTheLoadValuesAndASceneReloadKeepsThem) {
    {
        Engine e;
        build(e);
        e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        EXPECT_EQ(Counter::count, 5);
        EXPECT_FALSE(Counter::flag);
        EXPECT_TRUE(Counter::last);
        Counter::count += 10;
        e.loadScene("s");  // the game reloads its scene and keeps its values
        EXPECT_EQ(Counter::count, 15);
        EXPECT_FALSE(Counter::flag);
    }
    Engine next;
    EXPECT_EQ(Counter::count, 3);
    EXPECT_TRUE(Counter::flag);
    EXPECT_FALSE(Counter::last);
}

TEST(ClassValues, AssignmentAndArithmeticActOnTheValue) {
    ClassValue<float> v{2};
    ClassValue<float> w{0};
    w = v = 4;
    v *= 2;
    v -= 1;
    EXPECT_FLOAT_EQ(v, 7);
    EXPECT_FLOAT_EQ(w, 4);
    EXPECT_FLOAT_EQ(v++, 7);
    EXPECT_FLOAT_EQ(v.value(), 8);
    ClassValues::resetAll();
    EXPECT_FLOAT_EQ(v, 2);
    EXPECT_FLOAT_EQ(w, 0);
}

TEST(CurrentEngine, EachFrameAndEachComponentReachesItsOwnEngine) {
    Engine a;
    Counter& ca = build(a);
    auto b = std::make_unique<Engine>();
    Counter& cb = build(*b);
    // Two engines live and none runs a frame: there is no current one to guess.
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_THROW(host::engine(), std::logic_error);
    EXPECT_EQ(&ca.engine(), &a);
    EXPECT_EQ(&cb.engine(), b.get());

    a.frame(1.0 / 60);
    b->frame(1.0 / 60);
    EXPECT_EQ(ca.seen, &a);
    EXPECT_EQ(ca.seenCurrent, &a);
    EXPECT_EQ(cb.seen, b.get());
    EXPECT_EQ(cb.seenCurrent, b.get());
}

TEST(CurrentEngine, DestroyingEnginesInAnyOrderLeavesNoneDangling) {
    // Made A, made B, destroyed A, then a frame of B.
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    Counter& cb = build(*b);
    a.reset();
    EXPECT_EQ(Engine::current(), b.get());
    b->frame(1.0 / 60);
    EXPECT_EQ(cb.seenCurrent, b.get());
    EXPECT_EQ(Engine::current(), b.get());
    b.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}
