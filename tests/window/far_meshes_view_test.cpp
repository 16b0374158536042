// The plainer far versions of the track's meshes are drawn only where the eye
// cannot tell them from the full ones: the real game at a few moments, drawn
// with the far versions and with the full meshes everywhere, at a wide and a
// tall window. SPRINTLINE_SHOTS=DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Autopilot.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Playermuving.h"

namespace {

struct Size {
    int w, h;
    const char* name;
};

class FarMeshes : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        engine = app::makeGame({});
    }
    void TearDown() override {
        if (piloting) engine->removeDriver(pilot);
        putAwayShots(shots, HasFailure());
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine->frame(1.0 / 60);
    }
    // One picture with time standing still (a run has no speed while drawn:
    // the window's focus changes would pause it, and a pause waits for speed).
    Shot still(const std::string& name) {
        if (piloting) engine->removeDriver(pilot);
        const float scale = engine->time().timeScale(), speed = Playermuving::speedmuving;
        engine->time().setTimeScale(0);
        Playermuving::speedmuving = 0;
        Shot s = drawShot(*engine, GetParam().w, GetParam().h, std::string("far-") + GetParam().name + "-" + name + ".png");
        Playermuving::speedmuving = speed;
        engine->time().setTimeScale(scale);
        shots.push_back(s.path);
        if (piloting) engine->addDriver(pilot);
        return s;
    }
    // The moment drawn as it is and with every far version pushed out of
    // reach: the two must look the same but for a few pixels.
    void expectTheSamePicture(const std::string& moment) {
        SCOPED_TRACE(moment);
        const Shot drawn = still(moment);
        int far = 0;
        std::vector<std::pair<host::MeshRenderer*, float>> kept;
        for (host::MeshRenderer* r : host::MeshRenderer::all())
            if (r->farMesh) {
                kept.emplace_back(r, r->farDistance);
                r->farDistance = std::numeric_limits<float>::infinity();
                ++far;
            }
        const Shot full = still(moment + "-full");
        for (auto [r, d] : kept) r->farDistance = d;
        ASSERT_GT(far, 0) << "nothing has a far version";
        ASSERT_FALSE(drawn.rgb.empty());
        ASSERT_EQ(drawn.rgb.size(), full.rgb.size());
        double total = 0;
        std::size_t off = 0;
        for (std::size_t i = 0; i < drawn.rgb.size(); i += 3) {
            int worst = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const int d = std::abs(int(drawn.rgb[i + c]) - int(full.rgb[i + c]));
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > 12) ++off;
        }
        const double pixels = static_cast<double>(drawn.rgb.size() / 3);
        std::cout << moment << ": mean " << total / (pixels * 3) << ", off " << 100 * off / pixels << " %\n";
        EXPECT_LT(total / (pixels * 3), 0.25) << "mean difference per channel";
        EXPECT_LT(static_cast<double>(off) / pixels, 0.002) << off << " pixels differ by more than 12 levels";
    }
    std::unique_ptr<host::Engine> engine;
    app::Autopilot pilot;
    bool piloting = false;
    std::vector<std::string> shots;
};

TEST_P(FarMeshes, LookLikeTheFullMeshesInTheMenuAndARun) {
    run(5.2);
    expectTheSamePicture("menu");
    // The autopilot plays, so that the run goes on past trains and obstacles.
    engine->addDriver(pilot);
    piloting = true;
    run(6);
    ASSERT_TRUE(Playermuving::isplay);
    // Every few seconds of the run: trains near and far, bridges, barriers.
    for (int second = 6; second <= 26; second += 4) {
        expectTheSamePicture("run" + std::to_string(second));
        run(4);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FarMeshes, testing::Values(Size{1280, 720, "wide"}, Size{720, 1280, "tall"}),
                         [](const testing::TestParamInfo<Size>& i) { return std::string(i.param.name); });

} // namespace
