// The real game in a window from the press of play through the first seconds
// of a run, when the pursuer closes in again after a stumble, and after a play
// again, wide and tall, at the frame rates a player may have: every pixel of the runner's
// figure that is drawn with the pursuer hidden is still drawn with it shown,
// and the pursuer itself is in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Shot.h"
#include "TestDisplay.h"
#include "app/Game.h"
#include "chaser/emty.h"
#include "cameras/folow.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "settings/GameSettings.h"

namespace {

struct Case {
    int fps, w, h;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Pixels that differ between two pictures of the same moment.
std::vector<bool> differing(const Shot& a, const Shot& b) {
    std::vector<bool> out(static_cast<std::size_t>(a.width) * a.height, false);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, y, c) - b.at(x, y, c));
            out[static_cast<std::size_t>(y) * a.width + x] = d >= 40;
        }
    return out;
}

int count(const std::vector<bool>& mask) {
    int n = 0;
    for (bool b : mask) n += b;
    return n;
}

// The tutorial stretch's way through, as the runner's z passes each mark.
struct Move {
    float z;
    host::Key key;
};
constexpr Move kWay[] = {{10, host::Key::Right}, {28, host::Key::Left}, {46, host::Key::Up}, {64, host::Key::Down}};

class PursuerView : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
        engine = app::makeGame({});
        engine->input().screenSize = host::vec2(GetParam().w, GetParam().h);
        dt = 1.0 / GetParam().fps;
    }
    void TearDown() override {
        putAwayShots(shots, HasFailure());
    }
    void press(host::Key k) {
        engine->input().keyDown(k);
        engine->frame(dt);
        engine->input().keyUp(k);
    }
    // Runs the game for `seconds` of real time, taking the tutorial's way past its obstacles.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += dt) {
            Playermuving* runner = Playermuving::player.get();
            if (next < std::size(kWay) && runner && Playermuving::isplay && runner->position().z >= kWay[next].z)
                press(kWay[next++].key);
            else
                engine->frame(dt);
        }
    }
    // The runner's figure must show whole, and the pursuer too once it is close.
    void expectRunnerClearOfThePursuer(const std::string& moment, bool pursuerShows = true) {
        SCOPED_TRACE(moment);
        const Shot both = still(moment + "-both.png", true, true);
        const Shot noRunner = still(moment + "-pursuer.png", false, true);
        const Shot noPursuer = still(moment + "-runner.png", true, false);
        const Shot neither = still(moment + "-neither.png", false, false);
        ASSERT_FALSE(both.rgb.empty());
        const int whole = count(differing(noPursuer, neither));
        const int seen = count(differing(both, noRunner));
        const int pursuer = count(differing(both, noPursuer));
        ASSERT_GT(whole, 150) << "the runner is drawn";
        EXPECT_GE(seen, whole * 0.99) << "the pursuer covers the runner";
        if (pursuerShows) {
            EXPECT_GT(pursuer, whole / 2) << "the pursuer is in the picture";
        }
    }
    // One picture with time standing still, the runner's figure and the
    // pursuer's meshes shown or not. The window's own focus changes would
    // pause a run, and a pause waits for speed, so the run has none meanwhile.
    Shot still(const std::string& name, bool runner, bool pursuer) {
        Playermuving* r = Playermuving::player.get();
        r->playermodol->setActive(runner);
        std::vector<host::MeshRenderer*> hidden;
        if (!pursuer)
            for (host::MeshRenderer* m : emty::emtyplayer->gameObject().getComponentsInChildren<host::MeshRenderer>())
                if (m->enabled()) {
                    m->setEnabled(false);
                    hidden.push_back(m);
                }
        const float scale = engine->time().timeScale(), speed = Playermuving::speedmuving;
        engine->time().setTimeScale(0);
        Playermuving::speedmuving = 0;
        Shot s = drawShot(*engine, GetParam().w, GetParam().h, std::string("pursuer-") + GetParam().name + "-" + name);
        engine->frame(dt);
        Playermuving::speedmuving = speed;
        engine->time().setTimeScale(scale);
        for (host::MeshRenderer* m : hidden) m->setEnabled(true);
        r->playermodol->setActive(true);
        shots.push_back(s.path);
        return s;
    }

    std::unique_ptr<host::Engine> engine;
    double dt = 1.0 / 60;
    std::size_t next = 0;
    std::vector<std::string> shots;
};

TEST_P(PursuerView, NeverHidesTheRunnerFromThePressOfPlay) {
    // Shadows off: the runner's shadow may fall where the pursuer stands.
    GameSettings::settings->set(GameSettings::Setting::Shadows, 0);
    run(5.2);
    press(host::Key::Enter);
    // The pursuer runs in during the camera's move, then stays close.
    double at = 0;
    for (double moment : {0.8, 1.4, 2.0, 3.0, 4.0}) {
        run(moment - at);
        at = moment;
        expectRunnerClearOfThePursuer("start+" + std::to_string(moment).substr(0, 3));
    }
    // Once it has fallen back, a stumble brings it close again.
    for (double t = 0; folow::distance < 9.9f && t < 8; t += dt) run(dt);
    ASSERT_GE(folow::distance, 9.9f);
    ASSERT_TRUE(Playermuving::isplay) << "the run goes on";
    emty::emtyplayer->startTask(emty::emtyplayer->animationrunplay());
    // Running in under the camera, then close behind the runner.
    for (float gap : {4.0f, 3.0f, 2.0f}) {
        for (double t = 0; folow::distance > gap && t < 3; t += dt) run(dt);
        expectRunnerClearOfThePursuer("stumble-" + std::to_string(gap).substr(0, 3), false);
    }
    for (const char* moment : {"stumble+0.5", "stumble+1.0"}) {
        run(0.5);
        expectRunnerClearOfThePursuer(moment);
    }
}

TEST_P(PursuerView, NeverHidesTheRunnerOnAPlayAgain) {
    GameSettings::settings->set(GameSettings::Setting::Shadows, 0);
    engine->store().setInt("hd", 1);
    run(5.2);
    press(host::Key::Enter);
    // With no input the runner meets the first train; the offer runs out, a
    // tap leaves the new best, then the tally.
    UImanager& flow = *UImanager::uimanager;
    for (double t = 0; t < 25 && !flow.panellost->activeInHierarchy(); t += dt) {
        run(dt);
        if (flow.newcoinmaxmung->activeInHierarchy()) flow.tabtabcontinued();
    }
    ASSERT_TRUE(flow.panellost->activeInHierarchy());
    run(3);
    flow.playAgain();
    // Once the camera has swung round from in front of the runner to behind it.
    double at = 0;
    for (double moment : {1.2, 2.0, 3.0}) {
        run(moment - at);
        at = moment;
        expectRunnerClearOfThePursuer("again+" + std::to_string(moment).substr(0, 3), false);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, PursuerView,
                         testing::Values(Case{30, 1280, 720, "wide30"}, Case{60, 1280, 720, "wide60"}, Case{144, 1280, 720, "wide144"},
                                         Case{30, 720, 1280, "tall30"}, Case{60, 720, 1280, "tall60"}, Case{144, 720, 1280, "tall144"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
