#include <gtest/gtest.h>

#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "support/GameHarness.h"

namespace {

using host::vec3;

struct CameraBody : ::testing::Test {
    CameraBody() {
        game.frames(2);
        body = Camerafolow::camfolowplayer.get();
    }
    Playermuving& runner() { return *Playermuving::player; }
    GameHarness game;
    Camerafolow* body = nullptr;
};

TEST_F(CameraBody, IsTheMainCameraAndCullsLayerTenNearby) {
    ASSERT_TRUE(body);
    EXPECT_EQ(body->lens(), host::Camera::main());
    EXPECT_FLOAT_EQ(host::Camera::main()->cullDistance(10), 15);
    EXPECT_FLOAT_EQ(host::Camera::main()->layerCullDistances[9], 0);
}

TEST_F(CameraBody, TheShopViewIsOrthographicAndLeavingItIsNot) {
    ASSERT_TRUE(body);
    body->ShowShop3D();
    EXPECT_TRUE(host::Camera::main()->orthographic);
    EXPECT_EQ(game.engine->probes().get("camera.ortho").asBool(), true);
    body->HideShop3D();
    EXPECT_FALSE(host::Camera::main()->orthographic);
}

TEST_F(CameraBody, ShakeEndsWhereItBegan) {
    // Outside a run the body rides on the camera point, which the menu clip moves:
    // the shake shows in the body's place on the point.
    ASSERT_TRUE(body);
    const vec3 before = body->transform().localPosition();
    body->startTask(body->Effect());
    const vec3 moved = body->transform().localPosition();
    EXPECT_NE(moved, before);
    game.frames(20);
    EXPECT_NEAR(glm::distance(body->transform().localPosition(), before), 0, 1e-4f);
}

// In a run the body copies the camera point after every step of a drop or a
// shake, so both end with the body on the point.
TEST_F(CameraBody, InARunTheDropAndTheShakeEndOnTheCameraPoint) {
    ASSERT_TRUE(body);
    Playermuving::isplay = true;
    Playermuving::speedmuving = 0;
    runner().rb->setUseGravity(false);
    Perencamera::isfolowwenstartnew = true;
    body->startTask(body->dowcamwenFly());
    body->startTask(body->Effect());
    for (int i = 0; i < 40; ++i) {
        game.frames(1);
        ASSERT_LT(glm::distance(body->transform().position(), body->folowtofly->transform().position()), 1e-4f)
            << "frame " << i;
    }
    Perencamera::isfolowwenstartnew = false;
}

TEST_F(CameraBody, FlightDropHasItsOwnLock) {
    ASSERT_TRUE(body);
    body->startTask(body->dowcamwenFly());
    EXPECT_FALSE(body->alowcall);
    game.frames(30);
    EXPECT_FALSE(body->alowcall);
    game.frames(60);
    EXPECT_TRUE(body->alowcall);
}

struct FlightEndCase {
    float y, vy;
    bool ends;
};

class FlightEnd : public CameraBody, public ::testing::WithParamInterface<FlightEndCase> {};

// A jetpack ends only at or below 4.1 while falling faster than 1 unit/s (the
// frame's physics step moves the runner first).
TEST_P(FlightEnd, OnceTheRunnerIsLowAndFalling) {
    const FlightEndCase c = GetParam();
    Playermuving::isplay = true;
    Playermuving::speedmuving = 0;
    runner().rb->setUseGravity(false);
    Manageritem::baycoin = true;
    Manageritem::giay = true;
    runner().setPosition(vec3(0, c.y, runner().position().z));
    runner().setVelocity(vec3(0, c.vy, 0));
    game.frames(1);
    EXPECT_EQ(!Manageritem::baycoin, c.ends) << c.y << " " << c.vy;
    EXPECT_FALSE(Manageritem::giay) << "the sneakers end in a flight";
}

INSTANTIATE_TEST_SUITE_P(CameraBody, FlightEnd,
                         ::testing::Values(FlightEndCase{4.1f, -5, true}, FlightEndCase{4.1f, 0, false},
                                           FlightEndCase{4.5f, -5, false}, FlightEndCase{3, -1, false},
                                           FlightEndCase{3, -1.5f, true}));

} // namespace
