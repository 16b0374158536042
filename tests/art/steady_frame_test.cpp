// A posed figure costs no heap allocation per frame once it is running.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "scene/art/Characters.h"
#include "scene/art/HumanoidPose.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

// Counts every allocation while `counting` is on; memory comes from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

TEST(SteadyFrame, PosingAFigureAllocatesNothing) {
    host::Engine engine;
    engine.registerScene("s", [](host::Scene&) {});
    engine.loadScene("s");
    host::GameObject& f = art::buildCharacter(engine.scene(), "nvchinh");
    auto& anim = *f.getComponent<host::Animator>();
    auto& pose = *f.getComponent<art::HumanoidPose>();
    anim.setIKPositionWeight(host::AvatarGoal::RightHand, 1);
    anim.setIKPosition(host::AvatarGoal::RightHand, {0.3f, 1.2f, 0.5f});
    // Every state once, so that each has been entered before counting.
    for (const char* flag : {"play", "muvinftoright", "jump", "nam", "van", "bay", "flylong", "die"}) {
        anim.setBool(flag, true);
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
        anim.setBool(flag, false);
    }
    anim.setBool("play", true);
    anim.setBool("muvingtolef", false);  // the controller's flag table holds every name used below
    engine.frame(1.0 / 60);

    counting = true;
    for (int i = 0; i < 120; ++i) {
        anim.setBool(i % 40 < 20 ? "muvingtolef" : "nam", (i % 20) < 10);
        anim.lateUpdate();
        pose.lateUpdate();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
