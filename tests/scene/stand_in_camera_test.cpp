#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "scene/StandInCamera.h"
#include "support/GameHarness.h"

using namespace host;

TEST(StandInCamera, FollowsTheRunnerFromBehindAndAboveOnceItExists) {
    Engine engine;
    engine.registerScene("s", [](Scene& s) { scene::addStandInCamera(s); });
    engine.loadScene("s");
    engine.frame(1.0 / 60);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name, "Main Camera");

    GameObject& runner = engine.scene().createObject("Player");
    runner.transform().setPosition({2.5f, 0, 120});
    for (int i = 0; i < 40; ++i) engine.frame(1.0 / 60);
    const auto& follow = *cam->gameObject().getComponent<scene::StandInCamera>();
    const vec3 eye = cam->transform().position();
    EXPECT_NEAR(glm::distance(eye, vec3(2.5f, 0, 120) + follow.offset), 0, 1e-4f);
    EXPECT_LT(eye.z, 120);
    EXPECT_GT(eye.y, 0);
    // The runner is in the middle of the lower part of the picture.
    const vec3 seen = cam->worldToViewportPoint({2.5f, 0.5f, 120});
    EXPECT_NEAR(seen.x, 0.5f, 0.01f);
    EXPECT_GT(seen.y, 0.05f);
    EXPECT_LT(seen.y, 0.5f);
}

// After 20 s in the menu the runner's model goes to its menu pose behind the start;
// the camera frames it there, and is back behind the runner once a run starts.
TEST(StandInCamera, FramesTheModelInTheMenuPoseAndTheRunnerInARun) {
    GameHarness game;
    ASSERT_TRUE(game.until([] { return Playermuving::player && Playermuving::player->playermodol; }, 1));
    Playermuving& runner = *Playermuving::player;
    game.frames(21 * 60);
    const vec3 model = runner.playermodol->transform().position();
    ASSERT_GT(glm::distance(model, runner.position()), 2) << "the model is in its menu pose";
    const vec3 seen = Camera::main()->worldToViewportPoint(model + vec3(0, 1, 0));
    EXPECT_GT(seen.z, 0) << "in front of the camera";
    EXPECT_NEAR(seen.x, 0.5f, 0.1f);
    EXPECT_GT(seen.y, 0.05f);
    EXPECT_LT(seen.y, 0.6f);

    runner.intheplaysceenmain();
    Playermuving::isplay = true;
    game.frames(2);
    const vec3 runnerSeen = Camera::main()->worldToViewportPoint(runner.position());
    EXPECT_GT(runnerSeen.z, 0);
    EXPECT_NEAR(runnerSeen.x, 0.5f, 0.05f);
    Playermuving::isplay = false;
}
