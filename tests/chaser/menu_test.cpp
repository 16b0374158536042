/*
 * Follows the runner through what lies between runs: choosing a character and board, standing in
 * the menu, starting, restarting, reviving and pausing. The choice is stored in managerdata and
 * takes effect when loadinganimation shows the matching model, hangs the sneakers and points both
 * hand rigs at it. The later cases call the runner's start, restart and pause methods directly and
 * compare body, model and flags. The body stands at y 0.8 on the track and the model's origin one
 * unit below it, which is where many of the expected positions come from.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "ChaserFixture.h"
#include "runstate/managerdata.h"
#include "track/Makesupway.h"

namespace {

using host::vec3;

class RunnerBetweenRuns : public ChaserTest {
protected:
    host::GameObject* model(const char* name) { return runner().gameObject().findChild(name); }
    // Does what the menu does on a choice. The name must be stored before loadinganimation, which
    // reads it; the two frames let the change settle before anything is checked.
    void select(const char* character) {
        managerdata::manager->Setnowcharacter(character);
        runner().loadinganimation();
        frames(2);
    }
    // Compares by distance, so one tolerance covers all three axes, and prints the actual vector
    // on failure.
    void expectNear(const vec3& a, const vec3& b, float eps = 1e-3f) {
        EXPECT_NEAR(glm::distance(a, b), 0, eps) << a.x << " " << a.y << " " << a.z;
    }
};

// The scene opens with nvgirl, so the first choice is a real change and the last one comes back to
// a model shown before. Each round checks that the probe, the active model, the animator and both
// hand rigs agree.
TEST_F(RunnerBetweenRuns, OnlyTheSelectedCharacterIsShown) {
    host::Probes& p = game->engine->probes();
    EXPECT_EQ(p.get("runner.model").asString(), "nvgirl");
    for (const char* character : {"nvgau", "nvchinh", "nvgirl"}) {
        select(character);
        EXPECT_EQ(p.get("runner.model").asString(), character);
        for (const char* other : {"nvchinh", "nvgirl", "nvgau"})
            EXPECT_EQ(model(other)->activeSelf(), std::string(other) == character) << other;
        EXPECT_EQ(runner().GetojectPlayer(), model(character));
        EXPECT_EQ(runner().animationPlayer.get(), model(character)->getComponent<host::Animator>());
        // The runner's hand rig is the shown model's, also on coming back to a model shown before.
        EXPECT_EQ(&IKanimation::IKMAGNET->gameObject(), model(character));
        // The chaser's hands go for the grab point of the character that is shown.
        ASSERT_TRUE(IkEmty::IKMAGNET->maintaget);
        EXPECT_TRUE(IkEmty::IKMAGNET->maintaget->transform().isChildOf(model(character)->transform()));
    }
}

// Where one character wears the sneakers. Each has its own pair of anchors on the runner, named
// here by member pointers so that one test body serves all three.
struct SneakerFit {
    const char* character;
    host::Ref<host::GameObject> Playermuving::*leftAnchor;
    host::Ref<host::GameObject> Playermuving::*rightAnchor;
    vec3 left, right;  // offsets from the anchors
};

class Sneakers : public RunnerBetweenRuns, public ::testing::WithParamInterface<SneakerFit> {};

TEST_P(Sneakers, HangAtTheShownCharactersFeet) {
    const SneakerFit c = GetParam();
    // New objects are assigned before select, because loadinganimation is what hangs them on the
    // anchors.
    host::GameObject& left = game->scene().createObject("giayleft");
    host::GameObject& right = game->scene().createObject("giayrigh");
    runner().giayleft = &left;
    runner().giayrigh = &right;
    select(c.character);
    host::GameObject& la = *(runner().*c.leftAnchor);
    host::GameObject& ra = *(runner().*c.rightAnchor);
    EXPECT_TRUE(la.transform().isChildOf(model(c.character)->transform()));
    // Being a child of the anchor makes the shoe move with the foot; the position alone would also
    // match a shoe that was only placed there once.
    EXPECT_EQ(left.transform().parent(), &la.transform());
    EXPECT_EQ(right.transform().parent(), &ra.transform());
    expectNear(left.transform().position(), la.transform().position() + c.left);
    expectNear(right.transform().position(), ra.transform().position() + c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Chaser, Sneakers,
    ::testing::Values(SneakerFit{"nvchinh", &Playermuving::tagettranformgiayleft, &Playermuving::tagettranformgiayright,
                                 vec3(0.2f, 0, 0), vec3(0.2f, 0, 0)},
                      SneakerFit{"nvgirl", &Playermuving::tagettranformgiayleftgirl,
                                 &Playermuving::tagettranformgiayrightgirl, vec3(0.1f, 0, 0), vec3(0.1f, -0.03f, 0)},
                      SneakerFit{"nvgau", &Playermuving::tagettranformgiayleftgau,
                                 &Playermuving::tagettranformgiayrightgau, vec3(0.1f, 0, 0), vec3(0.2f, 0, 0)}));

// The runner keeps four lists of boards, one for each place a board can be shown, and a choice has
// to reach all of them. Exactly one of the three entries in each list stays active.
TEST_F(RunnerBetweenRuns, OnlyTheSelectedBoardIsShownOnEveryHolder) {
    for (const char* board : {"vantron", "vancamap", "vanchinh"}) {
        managerdata::manager->Savevanuser(board);
        runner().loadinganimation();
        for (auto* list : {&runner().vantranformlist, &runner().vantranformlistgirl, &runner().vantranformlistgau,
                           &runner().vantranformdownlist}) {
            // Returning to the menu again and again does not pile up entries.
            ASSERT_EQ(list->size(), 3u);
            for (auto& b : *list) EXPECT_EQ(b->activeSelf(), b->name == board) << b->name;
        }
    }
}

// A selected character with no model (a profile edited by hand) shows the
// default one rather than no runner at all; the log says so.
TEST_F(RunnerBetweenRuns, AnUnknownCharacterShowsTheDefaultOne) {
    // Another model is shown first, so nvgirl appearing afterwards must come from the fallback and
    // not from being left on.
    select("nvgau");
    // Empties the log, so a line found later was written by the choice of the unknown name.
    game->engine->log().take();
    select("nobody");
    EXPECT_EQ(game->engine->probes().get("runner.model").asString(), "nvgirl");
    EXPECT_EQ(runner().GetojectPlayer(), model("nvgirl"));
    for (const char* other : {"nvchinh", "nvgau"}) EXPECT_FALSE(model(other)->activeSelf()) << other;
    // Looks the grab point up again while the stored name is still the unknown one; it has to land
    // on the default model too.
    IkEmty::IKMAGNET->sEttaget();
    ASSERT_TRUE(IkEmty::IKMAGNET->maintaget);
    EXPECT_TRUE(IkEmty::IKMAGNET->maintaget->transform().isChildOf(model("nvgirl")->transform()));
    const auto lines = game->engine->log().take();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no character \"nobody\"") != std::string::npos;
    })) << "no log line";
}

// Walks the model through the three stages in the order a player meets them: facing the camera in
// the menu, turning when the run is started, then standing on the track and facing along it.
TEST_F(RunnerBetweenRuns, MenuPoseThenRunStartThenOnTheTrack) {
    runner().loadinganimation();
    seconds(0.2);
    host::Transform& m = runner().playermodol->transform();
    expectNear(m.position(), Playermuving::menuPose);
    expectNear(m.eulerAngles(), runner().rotationanimation);
    EXPECT_NEAR(m.eulerAngles().y, 180, 1e-3f);

    runner().muvingtomodelonthestart();
    EXPECT_TRUE(runnerFlag("play"));
    EXPECT_FALSE(runner().animationPlayer->applyRootMotion);
    seconds(0.25);  // the turn is eased over 0.2 s
    // The direction from the model to the point it should look at, as a unit vector, so it can be
    // compared with forward.
    const vec3 look = glm::normalize(vec3(0, 0.2f, -3.3f) - m.position());
    expectNear(m.forward(), look);

    // Off the lane and too high on purpose: the start has to bring x back to 0 and y to 0.8 while
    // z stays 5. The model then stands at 0.8 - 1 = -0.2.
    runner().setPosition(vec3(1.7f, 2.3f, 5));
    runner().fixanimation();
    runner().intheplaysceenmain();
    expectNear(pos(), vec3(0, 0.8f, 5));
    expectNear(m.position(), vec3(0, -0.2f, 5));
    expectNear(runner().checkdie->transform().position(), pos());
    // The model turns from the camera to the run over a few frames, not in one.
    std::vector<float> yaws;
    for (int frame = 0; frame < 20; ++frame) {
        // Brings the yaw into a range around zero, so that its size is the angle still to turn:
        // 350 becomes -10, not a turn of almost a full circle.
        yaws.push_back(std::fmod(m.eulerAngles().y + 180.0f, 360.0f) - 180.0f);  // in (-180, 180]
        frames(1);
    }
    // Counts frames well away from both ends of the turn. A model that snapped from 180 to 0 would
    // have none.
    const auto between = std::count_if(yaws.begin(), yaws.end(), [](float y) { return std::abs(y) > 5 && std::abs(y) < 175; });
    EXPECT_GE(between, 4) << "frames caught in the turn";
    // The remaining angle may only shrink, so the model neither swings back nor turns past its
    // goal.
    for (std::size_t i = 1; i < yaws.size(); ++i) EXPECT_LE(std::abs(yaws[i]), std::abs(yaws[i - 1]) + 1e-3f) << "frame " << i;
    EXPECT_NEAR(m.eulerAngles().y, 0, 1e-3f);
    EXPECT_FALSE(runnerFlag("again"));
    EXPECT_FALSE(runner().biinhxit1->activeSelf());
    EXPECT_FALSE(runner().biinhxit2->activeSelf());
}

// The game opens in the menu: the model stands in the menu pose from the first
// frame, not only once the idle timer puts it there.
TEST(MenuPose, FromTheFirstFrame) {
    // Static, so an earlier case may have left it on; it has to be off before the game is built,
    // or the scene would open in a run.
    Playermuving::isplay = false;
    GameHarness game;
    game.frames(1);
    ASSERT_TRUE(Playermuving::player);
    host::Transform& m = Playermuving::player->playermodol->transform();
    std::vector<float> drift;
    // 25 seconds at 60 frames a second, long enough to take in the idle timer, which fires at
    // about 20 seconds. Drift is recorded before each frame, so the pose after the very first one
    // counts as well.
    for (int frame = 0; frame < 25 * 60; ++frame) {
        drift.push_back(glm::distance(m.position(), Playermuving::menuPose));
        game.frames(1);
    }
    EXPECT_NEAR(*std::max_element(drift.begin(), drift.end()), 0, 1e-4f);
    EXPECT_NEAR(m.eulerAngles().y, 180, 1e-3f) << "facing the camera";
}

TEST_F(RunnerBetweenRuns, IdleInTheMenuReturnsToTheMenuPose) {
    host::Transform& m = runner().playermodol->transform();
    // Away from the menu spot, so the return can be seen. Nothing may move it for 19 seconds; by
    // 20.5 the timer has put it back.
    m.setPosition(vec3(3, 0, 3));
    seconds(19);
    expectNear(m.position(), vec3(3, 0, 3));
    seconds(1.5);
    expectNear(m.position(), Playermuving::menuPose);
}

// A restart to try: the argument given to playagain and the place of the loss. The places lie on
// both sides of z 100, where the distance is worked out differently.
struct Restart {
    int vlalue;
    float z;  // where the runner died
};

class Restarts : public RunnerBetweenRuns, public ::testing::WithParamInterface<Restart> {};

TEST_P(Restarts, ScoreOriginAndChaserPlacement) {
    const Restart c = GetParam();
    runner().intheplaysceenmain();
    runner().setPosition(vec3(2.5f, 0.8f, c.z));
    // Score origin, chaser counter and time scale are given values that the restart must change,
    // so a step left out cannot pass unnoticed.
    runner().savethetranformcheckformuvingvoin = 0;
    emty::die = 0;
    game->engine->time().setTimeScale(0.8f);
    runner().startTask(runner().playagain(c.vlalue));

    // These checks come before any frame: playagain does this part at the call. Gravity, collider,
    // score origin and chaser follow after a delay and are checked 0.6 s later.
    EXPECT_EQ(game->engine->time().timeScale(), 1);
    EXPECT_TRUE(runnerFlag("play"));
    EXPECT_FALSE(runnerFlag("die"));
    EXPECT_FALSE(runnerFlag("cash"));
    // Back in the middle lane, lifted one unit above the track.
    expectNear(pos(), vec3(0, 1.8f, c.z));
    EXPECT_EQ(Makesupway::backtobehigh, 1);
    // Before z 100 it is the straight distance to that point plus 40: from z 40 about 60.06 + 40 =
    // 100.06. Further on it is counted from checkshowx, so z 250 gives checkshowx - 210.
    const float ahead = c.z < 100 ? glm::distance(vec3(2.5f, 0.8f, c.z), vec3(0, 0, 100)) + 40
                                  : Makesupway::checkshowx - c.z + 40;
    EXPECT_NEAR(runner().tranformformuvingwendie, ahead, 1e-3f);

    seconds(0.6);
    EXPECT_TRUE(runner().rb->useGravity());
    EXPECT_TRUE(runner().capsule->enabled());
    // With 0 the score counts on from where the runner stands. With 1 the origin lies 50 beyond
    // the distance above, about 150.06 for z 40.
    if (c.vlalue == 0) EXPECT_EQ(runner().savethetranformcheckformuvingvoin, pos().z);
    else EXPECT_NEAR(runner().savethetranformcheckformuvingvoin, ahead + 50, 1e-3f);
    EXPECT_EQ(emty::die, 1);
    EXPECT_TRUE(emty::alowcallhere);
    EXPECT_TRUE(emty::isactac);
}

INSTANTIATE_TEST_SUITE_P(Chaser, Restarts,
                         ::testing::Values(Restart{0, 40}, Restart{1, 40}, Restart{0, 250}, Restart{1, 250}));

TEST_F(RunnerBetweenRuns, ReviveOnTheSpotLiftsTheRunnerAndDropsItBack) {
    startRun();
    seconds(1);
    // One second in, the chaser's first stay has not ended and its counter is still 1, so a single
    // bump is enough to lose the run.
    stumble();
    ASSERT_FALSE(Playermuving::isplay);
    const vec3 died = pos();
    runner().playnowthehere();
    // Lifted straight up from the place of the loss, with the model following at once, one unit
    // below the body.
    expectNear(pos(), died + vec3(0, Playermuving::reviveLift, 0));
    expectNear(runner().playermodol->transform().position(), pos() - vec3(0, 1, 0));
    expectNear(runner().playermodol->transform().eulerAngles(), runner().rotationanimation);
    EXPECT_TRUE(runnerFlag("play"));
    // Any of these left on could hold the model in a pose from before the loss.
    for (const char* f : {"again", "die", "flylong", "van", "bay"}) EXPECT_FALSE(runnerFlag(f)) << f;
    EXPECT_TRUE(runner().rb->useGravity());
    EXPECT_TRUE(runner().capsule->enabled());
    // The game flow's track reset resumes the run; the runner falls back onto the track.
    Playermuving::isplay = true;
    // The runner rests at about 0.8, so below 0.9 means that it has landed after the lift.
    EXPECT_TRUE(until([&] { return pos().y < 0.9f; }, 3));
}

// What a resumed run looks like, with and without a long flight.
struct Resume {
    bool longFlight;
    float speed;
    bool gravity;
};

class Pauses : public RunnerBetweenRuns, public ::testing::WithParamInterface<Resume> {};

TEST_P(Pauses, ResumeDoesNotGiveBackSpeedUps) {
    const Resume c = GetParam();
    startRun();
    // Neither of the speeds a resume can give, so getting 25 back would show that the old speed
    // had been kept.
    Playermuving::speedmuving = 25;
    Manageritem::baylongcoin = c.longFlight;
    runner().PauseGame();
    // A pause stops the runner by taking away speed, gravity and animation, and it stops the
    // chaser's animation as well; the resume has to undo each of these.
    EXPECT_EQ(Playermuving::speedmuving, 0);
    EXPECT_FALSE(runner().rb->useGravity());
    EXPECT_FALSE(runner().animationPlayer->enabled());
    EXPECT_FALSE(chaser().amin->enabled());

    runner().ExitPause();
    EXPECT_EQ(Playermuving::speedmuving, c.speed);
    EXPECT_EQ(runner().rb->useGravity(), c.gravity);
    EXPECT_TRUE(runner().animationPlayer->enabled());
    EXPECT_TRUE(chaser().amin->enabled());
}

// On the ground the run resumes at 15 with gravity. In a long flight it resumes at 28 and gravity
// stays off, or the runner would drop out of the air.
INSTANTIATE_TEST_SUITE_P(Chaser, Pauses, ::testing::Values(Resume{false, 15, true}, Resume{true, 28, false}));

TEST_F(RunnerBetweenRuns, HeightFollowerTracksTheRunnerDuringARun) {
    host::GameObject* level = game->scene().findAny("checkposisonplayer");
    ASSERT_NE(level, nullptr);
    // Taken before the run, because the object follows the runner in height and along the track
    // but keeps its own x.
    const float x = level->transform().position().x;
    startRun();
    seconds(0.5);
    EXPECT_EQ(level->transform().position().x, x);
    EXPECT_EQ(level->transform().position().z, pos().z);
    // Exact equality: the object takes over the runner's height of the same frame, with no easing
    // and no lag.
    EXPECT_EQ(level->transform().position().y, pos().y);
}

} // namespace
