// What the run camera sees of the track as the runner passes a barrier in its
// own lane: once the runner is under or past it, it is between the eye and the
// runner, and it must not hide the runner.
#include <gtest/gtest.h>

#include <functional>

#include "app/Game.h"
#include "cameras/Perencamera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Visibility.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "track/Makesupway.h"

namespace {

using host::vec3;

struct RunView : ::testing::Test {
    RunView() {
        app::GameConfig c;
        c.loadMainScene = false;
        engine = app::makeGame(c);
        engine->store().setInt("hd", 1);  // not the tutorial run
        engine->loadScene("mainlv");
        engine->input().screenSize = host::vec2(1280, 720);
    }
    bool until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (done()) return true;
            engine->frame(1.0 / 60);
        }
        return done();
    }
    host::GameObject& runner() { return Playermuving::player->gameObject(); }
    /// How opaque the run camera draws `r` now: 1 unless it is faded.
    float drawnAlpha(const host::MeshRenderer& r) {
        host::updateVisibility(engine->scene());
        host::RenderQueue q;
        q.build(engine->scene(), host::Camera::main()->transform().drawnPosition());
        float alpha = 1;
        for (const auto& b : q.batches())
            if (b.transparent && b.mesh == r.mesh)
                for (std::size_t i = b.first; i < b.first + b.count; ++i) alpha = std::min(alpha, q.instances()[i].color.w);
        return alpha;
    }
    std::unique_ptr<host::Engine> engine;
};

struct BarrierCase {
    const char* what;
    host::Template Makesupway::*barrier;
    float originY;
    bool roll;  // rolled under, else jumped
};

class PassingABarrier : public RunView, public ::testing::WithParamInterface<BarrierCase> {};

TEST_P(PassingABarrier, IsSeeThroughWhileItStandsBetweenTheEyeAndTheRunner) {
    const BarrierCase& c = GetParam();
    ASSERT_TRUE(until([] { return UImanager::uimanager && UImanager::uimanager->gameObject().activeSelf(); }, 2));
    until([] { return false; }, 6);  // the loading screen, then the menu
    UImanager::uimanager->play();
    ASSERT_TRUE(until([] { return Perencamera::managerscen && Perencamera::managerscen->isfolowwenstartnew; }, 5));
    Makesupway& m = *Makesupway::makemap.get();
    // A lane of its own: the patterns are put away, the runner goes to the right lane.
    for (int n = 1; n <= 15; ++n)
        for (auto& o : *m.patternList(n)) o->setActive(false);
    const vec3 p = runner().transform().position();
    runner().transform().setPosition(vec3(2.5f, p.y, p.z));
    const float barrierZ = p.z + 14;
    host::GameObject& bar = engine->scene().instantiate(m.*c.barrier, vec3(2.5f, c.originY, barrierZ), host::quat(1, 0, 0, 0));
    const auto* look = bar.getComponent<host::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    bool acted = false;
    float worst = 0;
    for (int i = 0; i < 120 && Playermuving::isplay; ++i) {
        const float z = runner().transform().position().z;
        if (!acted && z > barrierZ - (c.roll ? 2.5f : 4.5f)) {
            acted = true;
            if (c.roll) Playermuving::player->startTask(Playermuving::player->Muvingdow());
            else Playermuving::player->Jump();
        }
        engine->frame(1.0 / 60);
        // From just past the barrier until the eye has nearly reached it.
        const float past = runner().transform().position().z - barrierZ;
        if (past > 1 && past < 3.5f) worst = std::max(worst, drawnAlpha(*look));
    }
    ASSERT_TRUE(Playermuving::isplay) << "the runner did not get past";
    ASSERT_GT(worst, 0) << "never between the eye and the runner";
    EXPECT_LE(worst, 0.6f) << c.what << " hides the runner";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PassingABarrier,
                         ::testing::Values(BarrierCase{"the raised barrier", &Makesupway::makeembars_big, 1.4f, true},
                                           BarrierCase{"the tall sign", &Makesupway::makeembars_biger, 2, true}),
                         [](const auto& info) { return std::string(info.index == 0 ? "raised" : "tall"); });

}  // namespace
