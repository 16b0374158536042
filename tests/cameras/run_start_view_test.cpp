// A first run started from the menu as a player starts it, and played through
// the tutorial stretch (a lane change each way, a jump, a roll): at every frame
// of the camera's move and of the first ten seconds of the run the runner is
// in the lower half of the picture, in front of the camera, and the camera
// body moves without a jump. At the frame rates a player may have.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "platform/Engine.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"

namespace {

using host::vec3;

struct Move {
    float z;  // the runner's z at which the key is pressed
    host::Key key;
};
// The tutorial stretch's way through: right past the standing train, back left,
// over the low barriers, under the tall ones.
constexpr Move kTutorialWay[] = {
    {10, host::Key::Right}, {28, host::Key::Left}, {46, host::Key::Up}, {64, host::Key::Down}};

vec3 probeVec(const char* name) {
    const host::Json j = host::probes().get(name);
    if (!j.isArray() || j.asArray().size() != 3) return vec3(NAN);
    const auto& a = j.asArray();
    return vec3(a[0].asNumber(), a[1].asNumber(), a[2].asNumber());
}

class RunStartView : public testing::TestWithParam<int> {};

TEST_P(RunStartView, KeepsTheRunnerInTheLowerHalfWithoutAJump) {
    const double dt = 1.0 / GetParam();
    GameHarness game;
    host::Engine& e = *game.engine;
    auto press = [&](host::Key k) {
        e.input().keyDown(k);
        e.frame(dt);
        e.input().keyUp(k);
    };

    game.frames(static_cast<int>(std::ceil(5.2 / dt)), dt);
    press(host::Key::Enter);

    int frame = 0;
    double runSeconds = -1;  // unscaled time since the follow took over
    std::size_t next = 0;
    vec3 lastBody = probeVec("camera.body");
    vec3 lastStep(0);
    float worstJump = 0;
    while (runSeconds < 10) {
        if (Playermuving* runner = Playermuving::player.get();
            next < std::size(kTutorialWay) && runner && runner->position().z >= kTutorialWay[next].z)
            press(kTutorialWay[next++].key);
        else
            e.frame(dt);
        ++frame;
        ASSERT_LT(frame, 20 / dt) << "the run camera never took over";
        if (Perencamera::isfolowwenstartnew) runSeconds = runSeconds < 0 ? 0 : runSeconds + dt;

        const vec3 seen = probeVec("camera.runnerScreen");
        const std::string at = "frame " + std::to_string(frame) + ", " + std::to_string(runSeconds) + " s into the run";
        ASSERT_GT(seen.z, 1) << at << ": the runner is in front of the camera";
        ASSERT_GT(seen.x, 0.25f) << at;
        ASSERT_LT(seen.x, 0.75f) << at;
        ASSERT_GT(seen.y, 0.05f) << at << ": the runner's middle is above the bottom edge";
        ASSERT_LT(seen.y, 0.5f) << at << ": the runner is in the lower half";

        // From one frame to the next the body's step changes little: a cut or
        // a snap would be one step much longer than the one before. (A lane
        // change itself puts the runner 0.2 forward at once; the exact follow
        // shows that.)
        const vec3 body = probeVec("camera.body");
        const vec3 step = body - lastBody;
        const float jump = glm::distance(step, lastStep);
        if (frame > 1) worstJump = std::max(worstJump, jump);
        lastBody = body;
        lastStep = step;
        ASSERT_TRUE(Playermuving::isplay || runSeconds < 0) << at << ": the run goes on";
    }
    EXPECT_EQ(next, std::size(kTutorialWay)) << "the tutorial stretch was run through";
    EXPECT_LT(worstJump, 0.3f);
}

// From the press of play the shown figure travels from the menu spot onto the
// runner's body in steps no longer than a running stride, and stands on the
// body once the run is on.
TEST_P(RunStartView, TheFigureTravelsOntoTheBodyWithoutAPop) {
    const double dt = 1.0 / GetParam();
    GameHarness game;
    host::Engine& e = *game.engine;
    game.frames(static_cast<int>(std::ceil(5.2 / dt)), dt);
    Playermuving* runner = Playermuving::player.get();
    ASSERT_TRUE(runner && runner->playermodol);
    auto figure = [&] { return runner->playermodol->transform().drawnPosition(); };
    const vec3 atMenu = figure();
    ASSERT_LT(glm::distance(atMenu, Playermuving::menuPose), 0.01f) << "the figure starts on the menu spot";

    e.input().keyDown(host::Key::Enter);
    e.frame(dt);
    e.input().keyUp(host::Key::Enter);
    vec3 last = figure();
    float longest = 0;
    double runOn = -1;
    for (int frame = 0; runOn < 1; ++frame) {
        ASSERT_LT(frame, 10 / dt) << "the run never began";
        e.frame(dt);
        const vec3 now = figure();
        longest = std::max(longest, glm::distance(now, last));
        last = now;
        if (!Playermuving::isplay) continue;
        runOn = runOn < 0 ? 0 : runOn + dt;
        const vec3 body = runner->position() - vec3(0, 1, 0);
        ASSERT_LT(glm::distance(now, body), 0.01f) << runOn << " s into the run: the figure stands on the body";
    }
    // The run's top speed at the start is 15 units a second; the glide is slower.
    EXPECT_LT(longest, 16 * dt);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RunStartView, testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

} // namespace
