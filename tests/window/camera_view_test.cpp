// The real game in a window at three moments of a run start (the menu, the
// middle of the camera's move, the run): the runner's figure is drawn where
// the probe camera.runnerScreen says, in the lower half of the picture.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Game.h"
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backends/WindowApp.h"
#include "platform/ui/Canvas.h"
#include "runner/Playermuving.h"

namespace {

Shot draw(host::Engine& engine, const std::string& name) {
    return drawShot(engine, 640, 360, "camera-" + name);
}

struct Box {
    float left = 1, right = 0, bottom = 1, top = 0;  // viewport units, y up
    int pixels = 0;
};

// Where two pictures differ: the pixels of what is drawn in one and not the
// other. A lone pixel that differs (a speck where two surfaces meet) is not a
// figure; a pixel counts when most of its neighbours differ too.
Box difference(const Shot& a, const Shot& b) {
    auto differs = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) return false;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, y, c) - b.at(x, y, c));
        return d >= 40;
    };
    Box box;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!differs(x, y)) continue;
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) around += (dx || dy) && differs(x + dx, y + dy);
            if (around < 4) continue;
            ++box.pixels;
            const float u = (x + 0.5f) / a.width, v = 1 - (y + 0.5f) / a.height;
            box.left = std::min(box.left, u);
            box.right = std::max(box.right, u);
            box.bottom = std::min(box.bottom, v);
            box.top = std::max(box.top, v);
        }
    return box;
}

class CameraView : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        engine = app::makeGame({});
    }
    // The pictures stay for a look when the test fails.
    void TearDown() override {
        putAwayShots(shots, HasFailure());
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) engine->frame(1.0 / 60);
    }
    // Draws the moment with and without the runner's figure, and both again
    // without the interface; checks that the figure's pixels hold the point the
    // probe names and that no panel or button covers any of them.
    void expectRunnerWhereTheProbeSays(const std::string& moment) {
        SCOPED_TRACE(moment);
        Playermuving* runner = Playermuving::player.get();
        ASSERT_TRUE(runner && runner->playermodol);
        const host::Json seen = engine->probes().get("camera.runnerScreen");
        const Shot with = shot(moment + "-with.png", true, true);
        const Shot without = shot(moment + "-without.png", false, true);
        const Shot bare = shot(moment + "-bare.png", true, false);
        const Shot bareWithout = shot(moment + "-bare-without.png", false, false);
        ASSERT_FALSE(with.rgb.empty());
        ASSERT_TRUE(with.rgb.size() == without.rgb.size() && bare.rgb.size() == bareWithout.rgb.size());

        const Box figure = difference(bare, bareWithout);
        ASSERT_GT(figure.pixels, 100) << "the runner is drawn";
        EXPECT_GT(difference(with, without).pixels, figure.pixels * 0.95) << "the interface covers the runner";
        ASSERT_TRUE(seen.isArray());
        const float x = static_cast<float>(seen.asArray()[0].asNumber()), y = static_cast<float>(seen.asArray()[1].asNumber());
        EXPECT_GT(x, figure.left);
        EXPECT_LT(x, figure.right);
        EXPECT_GT(y, figure.bottom);
        EXPECT_LT(y, figure.top);
        EXPECT_LT(figure.top, 0.55f) << "the figure is in the lower half";
        EXPECT_GT(figure.bottom, 0) << "its feet are in the picture";
    }
    // One picture of the moment, the figure and the interface shown or not.
    Shot shot(const std::string& name, bool figure, bool interface) {
        Playermuving* runner = Playermuving::player.get();
        runner->playermodol->setActive(figure);
        std::vector<ui::Canvas*> hidden;
        if (!interface)
            for (ui::Canvas* c : ui::Canvas::all())
                if (c->enabled()) {
                    c->setEnabled(false);
                    hidden.push_back(c);
                }
        Shot s = still(name);
        for (ui::Canvas* c : hidden) c->setEnabled(true);
        runner->playermodol->setActive(true);
        return s;
    }
    // One picture with time standing still. The window's own focus changes
    // would pause a run, and a pause waits for speed, so the run has none
    // while it is drawn.
    Shot still(const std::string& name) {
        const float scale = engine->time().timeScale(), speed = Playermuving::speedmuving;
        engine->time().setTimeScale(0);
        Playermuving::speedmuving = 0;
        Shot s = draw(*engine, name);
        // Without a picture every comparison below would read as "not drawn".
        if (s.rgb.empty()) ADD_FAILURE() << "no picture of " << name << ": the window was not made (why is on stderr)";
        engine->frame(1.0 / 60);
        Playermuving::speedmuving = speed;
        engine->time().setTimeScale(scale);
        shots.push_back(s.path);
        return s;
    }
    void startRun() {
        run(5.2);
        engine->input().keyDown(host::Key::Enter);
        engine->frame(1.0 / 60);
        engine->input().keyUp(host::Key::Enter);
    }
    std::unique_ptr<host::Engine> engine;
    std::vector<std::string> shots;
};

TEST_F(CameraView, TheRunnerIsDrawnWhereTheProbeSaysInTheMenuTheMoveAndTheRun) {
    run(5.2);
    expectRunnerWhereTheProbeSays("menu");
    engine->input().keyDown(host::Key::Enter);
    engine->frame(1.0 / 60);
    engine->input().keyUp(host::Key::Enter);
    run(0.9);
    expectRunnerWhereTheProbeSays("move");
    run(2.5);
    ASSERT_TRUE(Playermuving::isplay);
    expectRunnerWhereTheProbeSays("run");
}

// The flight streaks and the burst before the lens are drawn; the burst is
// gone soon after.
TEST_F(CameraView, TheFlightStreaksAndTheBurstAreDrawn) {
    startRun();
    run(3.4);
    ASSERT_TRUE(Playermuving::isplay);
    Perencamera* point = Perencamera::managerscen.get();
    Camerafolow* body = Camerafolow::camfolowplayer.get();
    ASSERT_TRUE(point && body && point->EffctsFly);

    const Shot plain = still("plain.png");
    point->ShowEffcts(true);
    EXPECT_GT(difference(still("streaks.png"), plain).pixels, 500) << "the streaks are drawn";
    point->ShowEffcts(false);

    const Shot before = still("before-burst.png");
    body->Intanceectff();
    ASSERT_TRUE(body->child);
    EXPECT_GT(difference(still("burst.png"), before).pixels, 500) << "the burst is drawn";
    // Half a second of game time, at the tutorial's time scale.
    run(1);
    EXPECT_FALSE(body->child) << "the burst removed itself";
}

} // namespace
