// The camera's two effects in a run started from the menu: the flight streaks
// around the view and the burst before the lens.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/Camerafolow.h"
#include "cameras/RunnerFigure.h"
#include "cameras/Perencamera.h"
#include "effects/Effectswendie.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Playermuving.h"
#include "support/GameHarness.h"

namespace {

using host::vec3;

class CameraEffects : public testing::Test {
protected:
    void SetUp() override {
        game.frames(static_cast<int>(5.2 * 60));
        game.engine->input().keyDown(host::Key::Enter);
        game.frames(1);
        game.engine->input().keyUp(host::Key::Enter);
        ASSERT_TRUE(game.until([] { return Perencamera::isfolowwenstartnew; }, 3));
        game.frames(60);
        ASSERT_TRUE(Playermuving::isplay);
        point = Perencamera::managerscen.get();
        body = Camerafolow::camfolowplayer.get();
        ASSERT_TRUE(point && body && point->EffctsFly);
    }
    GameHarness game;
    Perencamera* point = nullptr;
    Camerafolow* body = nullptr;
};

// Every streak, at every frame of its rush, stays out of the rectangle of
// the view that the runner's figure takes, on the ground and high in a flight.
TEST_F(CameraEffects, NoStreakCrossesTheRunnersFigure) {
    point->ShowEffcts(true);
    Playermuving& runner = *Playermuving::player;
    for (float y : {0.8f, 9.0f}) {
        SCOPED_TRACE("runner at y " + std::to_string(y));
        if (y > 1) {
            runner.rb->setUseGravity(false);
            runner.setPosition(vec3(0, y, runner.position().z));
            runner.setVelocity(vec3(0));
            game.frames(180);  // the camera settles over it
        }
        int checked = 0;
        for (int frame = 0; frame < 30; ++frame) {
            game.frames(1);
            host::Camera& lens = *host::Camera::main();
            // The figure: from its feet to the top of its head, half a unit to each side.
            const vec3 middle = runnerFigureCentre(runner);
            const vec3 feet = lens.worldToViewportPoint(middle - vec3(0.5f, 1, 0));
            const vec3 head = lens.worldToViewportPoint(middle + vec3(0.5f, 1, 0));
            for (host::MeshRenderer* streak : point->EffctsFly->getComponentsInChildren<host::MeshRenderer>()) {
                const host::mat4 m = streak->transform().localToWorld();
                for (float u = -1.6f; u <= 1.6f; u += 0.2f) {
                    const vec3 p = lens.worldToViewportPoint(vec3(m * host::vec4(0, 0, u, 1)));
                    if (p.z <= 0) continue;
                    ++checked;
                    ASSERT_FALSE(p.x > feet.x && p.x < head.x && p.y > feet.y && p.y < head.y)
                        << "frame " << frame << ": a streak at " << p.x << ", " << p.y;
                }
            }
        }
        EXPECT_GT(checked, 1000);
    }
    point->ShowEffcts(false);
    EXPECT_FALSE(point->EffctsFly->activeSelf());
}

TEST_F(CameraEffects, TheBurstIsPlacedBeforeTheLensAndRemovesItself) {
    const vec3 at = body->transform().position();
    body->Intanceectff();
    ASSERT_TRUE(body->child);
    host::GameObject& burst = *body->child;
    EXPECT_EQ(burst.transform().parent(), &body->transform());
    EXPECT_LT(glm::distance(burst.transform().position(), at + vec3(0, -2, 5)), 1e-4f);
    // Half a second of game time, whatever the time scale.
    const double scale = game.engine->time().timeScale();
    game.frames(static_cast<int>(0.45 / scale * 60));
    EXPECT_TRUE(body->child) << "still showing";
    game.frames(static_cast<int>(0.1 / scale * 60) + 2);
    EXPECT_FALSE(body->child) << "gone by itself";
}

} // namespace
