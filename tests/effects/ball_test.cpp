// The dash's ball: its growth and shrink over 3 s, the second open, the spin,
// and its hum following the sound setting.
#include <gtest/gtest.h>

#include "effects/BollEffcts.h"
#include "platform/audio/SoundPlayer.h"
#include "runstate/managerdata.h"
#include "support/GameHarness.h"

namespace {

using host::vec3;

class Ball : public ::testing::Test {
protected:
    void SetUp() override {
        game.frames(2);
        host::GameObject* o = game.scene().findAny("effctpaler");
        ASSERT_TRUE(o);
        ball = o;
    }
    BollEffcts& effect() { return *ball->getComponent<BollEffcts>(); }
    host::SoundPlayer& hum() { return *ball->getComponent<host::SoundPlayer>(); }
    float scale() { return ball->transform().localScale().x; }
    // Shows the ball from nothing, as a dash does.
    void open() {
        ball->transform().setLocalScale(vec3(0));
        ball->setActive(true);
        effect().Open();
    }
    void seconds(double s) { game.frames(static_cast<int>(s * 60 + 0.5)); }
    GameHarness game;
    host::GameObject* ball = nullptr;
};

TEST_F(Ball, AnOpenGrowsItByNineOverThreeSecondsAndACloseShrinksAndHidesIt) {
    ASSERT_FALSE(ball->activeSelf()) << "hidden until a dash";
    open();
    seconds(1.5);
    EXPECT_NEAR(scale(), 4.5f, 0.1f);
    seconds(2);
    EXPECT_FALSE(effect().issow);
    EXPECT_NEAR(scale(), 9, 0.1f);
    const vec3 s = ball->transform().localScale();
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, s.x);
    seconds(1);
    EXPECT_NEAR(scale(), 9, 0.1f) << "it holds its size";

    effect().Close();
    seconds(1.5);
    EXPECT_NEAR(scale(), 4.5f, 0.1f);
    EXPECT_TRUE(ball->activeSelf());
    seconds(1.6);
    EXPECT_NEAR(scale(), 0, 0.1f);
    EXPECT_FALSE(ball->activeSelf());
}

TEST_F(Ball, ASecondOpenDoesNotStretchTheFirstOnesThreeSeconds) {
    open();
    seconds(2);
    effect().Open();
    seconds(1.1);
    EXPECT_FALSE(effect().issow) << "the first open's stop ends the growth";
    const float stopped = scale();
    EXPECT_NEAR(stopped, 9, 0.1f);
    seconds(2.5);
    EXPECT_EQ(scale(), stopped);
}

TEST_F(Ball, ItSpinsAFixedTurnEachFrame) {
    open();
    const host::quat before = ball->transform().localRotation();
    game.frames(1);
    const host::quat want = before * host::eulerToQuat(vec3(6, 5, 4));
    EXPECT_NEAR(std::abs(glm::dot(ball->transform().localRotation(), want)), 1, 1e-5);
}

TEST_F(Ball, ItsHumPlaysOnlyWithSoundOn) {
    for (int setting : {1, 0, 2, 1}) {
        SCOPED_TRACE(setting);
        managerdata::manager->savesetting(setting);
        ball->setActive(false);
        ball->setActive(true);
        EXPECT_EQ(hum().enabled(), setting == 1);
        EXPECT_EQ(hum().isPlaying(), setting == 1);
        EXPECT_TRUE(hum().loop);
    }
}

// The sound switched off or on while the ball is up (from the pause's
// settings in a dash): the hum follows at once, and stays as the setting says
// once the game runs again.
TEST_F(Ball, ItsHumFollowsTheSoundSettingChangedWhileItIsUp) {
    open();
    game.frames(1);
    ASSERT_TRUE(hum().isPlaying());
    const struct {
        int setting;
        double scale;
        bool heard;
    } steps[] = {{0, 0, false}, {0, 1, false}, {1, 1, true}, {2, 1, false}, {1, 0, false}, {1, 1, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "setting " << step.setting << ", time scale " << step.scale);
        managerdata::manager->savesetting(step.setting);
        game.engine->time().setTimeScale(step.scale);
        game.frames(2);
        EXPECT_EQ(hum().isPlaying(), step.heard);
    }
    game.engine->time().setTimeScale(1);
}

} // namespace
