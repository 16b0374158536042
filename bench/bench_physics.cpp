// One fixed physics step of a run-sized world: the runner's capsule on the
// ground, 2000 static boxes and spheres along 1000 units of track (a third of
// them triggers), 200 of them teleported forward before each step, as the
// track generator does when it lays the next stretch. The objects stay in a
// 1000-unit band around the runner, so the runner keeps meeting some.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"

namespace {

using namespace host;

struct TrackWorld {
    TrackWorld(int statics, bool window) {
        btAlignedAllocSetCustom(bench::countedAlloc, bench::countedFree);
        engine.setPhysics(makePhysicsWorld());
        engine.registerScene("bench", [](Scene&) {});
        engine.loadScene("bench");
        setGravity({0, -40, 0});
        Scene& s = engine.scene();
        GameObject& ground = s.createObject("ground");
        ground.transform().setPosition({0, -0.665f, 500});
        ground.addComponent<BoxCollider>().setSize({12, 1, 1200});
        for (int i = 1; i < statics; ++i) {
            GameObject& o = s.createObject(i % 2 ? "obstacle" : "coin");
            // The lanes beside the runner's, and the tracks beyond them.
            const float x = (i % 4 < 2 ? -2.5f : 2.5f) * float(1 + i % 2);
            o.transform().setPosition({x, 0.5f + float(i % 5), float(i) * 1000.0f / float(statics)});
            Collider* c = nullptr;
            if (i % 2) c = &o.addComponent<BoxCollider>();
            else c = &o.addComponent<SphereCollider>();
            c->setTrigger(i % 3 == 0);
            objects.push_back(&o);
        }
        GameObject& p = s.createObject("Player");
        p.transform().setPosition({0, 0.8f, 0});
        p.addComponent<Rigidbody>();
        auto& cap = p.addComponent<CapsuleCollider>();
        cap.setCenter({0, -0.08f, 0});
        cap.setRadius(0.46f);
        cap.setHeight(1.77f);
        runner = &p;
        if (window) {
            // The activation window: a kinematic trigger carried ahead of the runner.
            GameObject& w = s.createObject("window", &p);
            w.transform().setLocalPosition({0, 0, 30});
            w.addComponent<Rigidbody>().setKinematic(true);
            auto& box = w.addComponent<BoxCollider>();
            box.setSize({12, 10, 60});
            box.setTrigger(true);
        }
        step();  // everything placed
    }
    void step() {
        // 200 objects jump ahead within the band; the runner moves a step's worth.
        const float base = runner->transform().position().z - 100;
        for (int k = 0; k < 200; ++k) {
            GameObject& o = *objects[next];
            next = (next + 1) % objects.size();
            vec3 pos = o.transform().position();
            pos.z = base + std::fmod(pos.z - base + 337.0f + 1000.0f, 1000.0f);
            o.transform().setPosition(pos);
        }
        // Back to the start before the ground ends, as the track reset does.
        if (runner->transform().position().z > 900) runner->transform().setPosition({0, 0.8f, 0});
        runner->transform().translate({0, 0, 0.3f});
        engine.physics()->step(0.02f);
    }
    Engine engine;
    std::vector<GameObject*> objects;
    GameObject* runner = nullptr;
    std::size_t next = 0;
};

void run(benchmark::State& state, bool window) {
    TrackWorld w(static_cast<int>(state.range(0)), window);
    for (int i = 0; i < 50; ++i) w.step();  // warm up: pools and pair caches grown
    const std::size_t before = bench::allocations();
    for (auto _ : state) w.step();
    state.counters["allocs/step"] =
        benchmark::Counter(double(bench::allocations() - before) / double(state.iterations()));
    btAlignedAllocSetCustom(std::malloc, std::free);
}

void BM_PhysicsStep(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_PhysicsStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same with the activation window overlapping some 120 of the statics.
void BM_PhysicsStepWithWindow(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_PhysicsStepWithWindow)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
