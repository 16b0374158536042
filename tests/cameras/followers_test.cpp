#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CameraFixture.h"
#include "cameras/TagetLockAT.h"
#include "cameras/folow.h"
#include "cameras/shader.h"
#include "platform/render/MeshRenderer.h"

namespace {

using host::vec3;

class Followers : public CameraRig {
protected:
    template <class T> T& find() { return *game->scene().findComponent<T>(); }
    void SetUp() override {
        CameraRig::SetUp();
        ASSERT_TRUE(game->scene().findComponent<TagetLockAT>());
        ASSERT_TRUE(game->scene().findComponent<shader>());
    }
};

// Whatever the object trailed does, the look-at target and the chaser's
// follower stay between y -1 and 7, level with it (the follower behind it) along z.
TEST_F(Followers, TheLookAtTargetAndTheFollowerKeepToTheirHeightBand) {
    host::Scene& s = game->scene();
    host::GameObject& trailed = s.createObject("trailed");
    auto& look = s.createObject("look").addComponent<TagetLockAT>();
    look.TAGETPLAYER = &trailed;
    auto& follower = s.createObject("follower").addComponent<folow>();
    follower.target = &trailed;
    for (float y : {40.0f, -20.0f, 3.0f}) {
        trailed.transform().setPosition(vec3(2.5f, y, 30));
        frames(240);
        const vec3 l = look.transform().position(), f = follower.transform().position();
        EXPECT_NEAR(l.y, std::clamp(y, -1.0f, 7.0f), 0.01f) << "at y " << y;
        EXPECT_NEAR(f.y, std::clamp(y, -1.0f, 7.0f), 0.01f) << "at y " << y;
        EXPECT_NEAR(l.x, 2.5f, 0.01f);
        EXPECT_FLOAT_EQ(l.z, 30);
        EXPECT_FLOAT_EQ(f.z, 30 - folow::distance);
    }
}

struct MarkerCase {
    float runnerY;
    float markerY;
};

class Marker : public Followers, public testing::WithParamInterface<MarkerCase> {};

TEST_P(Marker, LiesOnTheGroundOrOnTheRoofsUnderTheRunner) {
    holdRunnerAt(vec3(-2.5f, GetParam().runnerY, 12));
    frames(1);
    const vec3 m = find<shader>().transform().position();
    EXPECT_FLOAT_EQ(m.y, GetParam().markerY) << "runner at y " << GetParam().runnerY;
    EXPECT_FLOAT_EQ(m.x, -2.5f);
    EXPECT_FLOAT_EQ(m.z, 12);
}

INSTANTIATE_TEST_SUITE_P(Followers, Marker,
                         testing::Values(MarkerCase{0.8f, -0.15f}, MarkerCase{4, -0.15f}, MarkerCase{4.01f, 3},
                                         MarkerCase{9, 3}));

// The blob under the marker stands for the runner's shadow: drawn while the
// shown model is on the runner's body, not in the menu, where the model poses
// elsewhere and a blob on the track under nobody reads as a stain on the screen.
TEST_F(Followers, TheBlobIsDrawnOnlyWhileTheModelIsOnTheRunner) {
    host::GameObject* blob = game->scene().findAny("blob");
    ASSERT_NE(blob, nullptr);
    auto* look = blob->getComponent<host::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    frames(2);
    EXPECT_FALSE(look->enabled()) << "in the menu";
    holdRunnerAt(vec3(2.5f, 0.8f, 12));
    frames(2);
    EXPECT_TRUE(look->enabled()) << "in a run";
    const vec3 model = runner().playermodol->transform().position();
    EXPECT_NEAR(blob->transform().position().x, model.x, 0.01f);
    EXPECT_NEAR(blob->transform().position().z, model.z, 0.01f);
}

float angleToTarget(Camerafolow& body) {
    const vec3 to = glm::normalize(body.tagetlockat->transform().position() - body.transform().position());
    return glm::degrees(std::acos(std::clamp(glm::dot(body.transform().forward(), to), -1.0f, 1.0f)));
}

// At speed 100 the body faces its target at once; at 1.5 it turns over a second or so.
TEST_F(Followers, TheBodyTurnsTowardTheTargetAtItsSpeed) {
    for (float speed : {100.0f, 1.5f}) {
        body().transform().setRotation(host::eulerToQuat(vec3(0, 90, 0)));
        Camerafolow::speed = speed;
        frames(1);
        if (speed == 100) {
            EXPECT_LT(angleToTarget(body()), 0.5f);
        } else {
            EXPECT_GT(angleToTarget(body()), 60);
            frames(240);
            EXPECT_LT(angleToTarget(body()), 1);
        }
    }
}

} // namespace
