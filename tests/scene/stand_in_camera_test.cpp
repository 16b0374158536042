#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "scene/StandInCamera.h"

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
