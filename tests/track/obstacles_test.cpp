// Each obstacle played with the real runner and physics: the move a player
// expects gets through, the wrong one kills or bumps.
#include "TrackFixture.h"
#include "cameras/Perencamera.h"
#include "platform/animation/Animator.h"

namespace {

using host::vec3;

enum class Move { None, Jump, Roll, ToRight };
enum class Outcome { Through, Dies, Bumped };

struct Case {
    const char* what;
    host::Template Makesupway::*tpl;
    float x, y;      // where the generator would put it
    Move move;
    float before;    // how far before the obstacle the move starts
    Outcome outcome;
};

struct Obstacles : TrackFixture {
    static constexpr float kAt = 600;

    /// Runs the runner from the middle lane at an obstacle built from `c`.
    void play(const Case& c) {
        holdFlow();
        gen().Enable();
        if (last) host::scene().destroy(*last);
        last = &host::scene().instantiate(gen().*c.tpl, vec3(c.x, c.y, kAt), host::quat(1, 0, 0, 0));
        runner().transform().setPosition(vec3(0, 0.8f, kAt - 20));
        h.frames(5);
        h.startRun(16, GameHarness::From::WhereItIs);
        Playermuving& p = *Playermuving::player;
        ASSERT_TRUE(h.until([&] { return p.transform().position().z >= kAt - c.before; }, 3));
        switch (c.move) {
        case Move::None: break;
        case Move::Jump: p.Jump(); break;
        case Move::Roll: p.startTask(p.Muvingdow()); break;
        case Move::ToRight: p.startTask(p.Muvingleft()); break;
        }
        h.until([&] { return !Playermuving::isplay || p.transform().position().z > kAt + 8; }, 3);
        h.frames(30);
    }
    host::Ref<host::GameObject> last;
};

TEST_F(Obstacles, EachPlaysTheWayItLooks) {
    using M = Makesupway;
    const Case cases[] = {
        {"low barrier, run into", &M::makeembars_smore, 0, 0.5f, Move::None, 19, Outcome::Dies},
        {"low barrier, jumped", &M::makeembars_smore, 0, 0.5f, Move::Jump, 4, Outcome::Through},
        {"low barrier, rolled into", &M::makeembars_smore, 0, 0.5f, Move::Roll, 3, Outcome::Dies},
        {"raised barrier, run into", &M::makeembars_big, 0, 1.4f, Move::None, 19, Outcome::Dies},
        {"raised barrier, rolled under", &M::makeembars_big, 0, 1.4f, Move::Roll, 3, Outcome::Through},
        {"raised barrier, jumped", &M::makeembars_big, 0, 1.4f, Move::Jump, 5, Outcome::Through},
        {"tall barrier, rolled under", &M::makeembars_biger, 0, 2, Move::Roll, 3, Outcome::Through},
        {"tall barrier, jumped into", &M::makeembars_biger, 0, 2, Move::Jump, 5, Outcome::Dies},
        {"train, run into", &M::makeemtyshipdie1, 0, 1.6f, Move::None, 19, Outcome::Dies},
        {"train, jumped into", &M::makeemtyshipdie2, 0, 1.6f, Move::Jump, 6, Outcome::Dies},
        {"train alongside, lane change into its side", &M::makeemtyshipdie1, 2.5f, 1.6f, Move::ToRight, -1, Outcome::Bumped},
        {"moving train, run into", &M::makeemtyshipdiemuving, 0, 1.6f, Move::None, 19, Outcome::Dies},
        {"bridge, run under", &M::makeembridge, 0, 2.4f, Move::None, 19, Outcome::Through},
        {"bridge, jumped under", &M::makeembridgeleft, 0, 2.4f, Move::Jump, 4, Outcome::Through},
        {"pole between lanes, run past", &M::powerpoles, 1.25f, 2, Move::None, 19, Outcome::Through},
        {"pole between lanes, lane change across", &M::powerpoles, 1.25f, 2, Move::ToRight, 1.2f, Outcome::Bumped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c);
        const vec3 p = runner().transform().position();
        switch (c.outcome) {
        case Outcome::Through:
            EXPECT_TRUE(Playermuving::isplay);
            EXPECT_GT(p.z, kAt + 4);
            EXPECT_NEAR(p.x, 0, 0.05);
            break;
        case Outcome::Dies:
            EXPECT_FALSE(Playermuving::isplay);
            EXPECT_LT(p.z, kAt + 1);
            break;
        case Outcome::Bumped:
            EXPECT_TRUE(Playermuving::isplay) << "a bump is not a death";
            EXPECT_NEAR(p.x, 0, 0.3) << "pushed back to its lane";
            break;
        }
        Playermuving::isplay = false;
    }
}

TEST_F(Obstacles, TheRampCarLeadsOntoTheRoofOfTheTrainBehindIt) {
    Makesupway& m = gen();
    m.Enable();
    host::scene().instantiate(m.makeemtyship, vec3(0, 0.6f, kAt), host::quat(1, 0, 0, 0));
    host::scene().instantiate(m.makeemtyshipdie1, vec3(0, 1.6f, kAt + 8), host::quat(1, 0, 0, 0));
    host::scene().instantiate(m.makeemtyshipdie1, vec3(0, 1.6f, kAt + 16), host::quat(1, 0, 0, 0));
    runner().transform().setPosition(vec3(0, 0.8f, kAt - 12));
    h.frames(5);
    h.startRun(16, GameHarness::From::WhereItIs);
    ASSERT_TRUE(h.until([&] { return !Playermuving::isplay || runner().transform().position().z > kAt + 16; }, 4));
    EXPECT_TRUE(Playermuving::isplay);
    // On the roof an object height inside the band of the roof lane change.
    const float y = runner().transform().position().y;
    EXPECT_GT(y, 3.9f);
    EXPECT_LT(y, 4.3f);
}

// Up a ramp car, along two roofs with a bridge over the second, and off the
// end: the surfaces and zones of the real templates run the runner's rules.
TEST_F(Obstacles, RoofsAndZonesRunTheirRulesOnTheWay) {
    holdFlow();
    Makesupway& m = gen();
    m.Enable();
    auto put = [&](host::Template Makesupway::*tpl, float y, float z) {
        host::scene().instantiate(m.*tpl, vec3(0, y, kAt + z), host::quat(1, 0, 0, 0));
    };
    put(&Makesupway::makeemtyship, 0.6f, 0);
    put(&Makesupway::makeemtyshipdie1, 1.6f, 8);
    put(&Makesupway::makeemtyshipdie2, 1.6f, 16);
    put(&Makesupway::makeembridge, 2.4f, 16);
    Perencamera& cam = h.scene().createObject("Perencamera").addComponent<Perencamera>();
    runner().transform().setPosition(vec3(0, 0.8f, kAt - 12));
    h.frames(5);
    Playermuving& p = *Playermuving::player;
    auto z = [&] { return p.position().z; };
    h.startRun(16, GameHarness::From::WhereItIs);

    // A jump from the first roof, with the jetpack flag set on the way up
    // (as when a jetpack ends over the roofs): landing on the next roof ends it.
    ASSERT_TRUE(h.until([&] { return z() > kAt + 5; }, 2));
    ASSERT_GT(p.position().y, 3.9f);
    p.Jump();
    ASSERT_TRUE(h.until([&] { return p.velocity().y > 1; }, 0.2));
    Manageritem::baycoin = true;
    ASSERT_TRUE(h.until([&] { return !Manageritem::baycoin || z() > kAt + 19.5f; }, 1.5));
    EXPECT_FALSE(Manageritem::baycoin) << "landing on the roof ends the jetpack";
    EXPECT_GT(p.position().y, 3.9f);
    // The jump passed under the bridge's deck: the camera is down.
    EXPECT_EQ(cam.height, 0);

    // Along the roof the revive mark keeps up with the runner.
    h.frames(3);
    EXPECT_NEAR(p.checkdie->transform().position().z, z(), 0.6f);

    // Past the bridge the camera goes back up.
    ASSERT_TRUE(h.until([&] { return z() > kAt + 22; }, 2));
    EXPECT_EQ(cam.height, 3);

    // Off the end of the last roof the runner falls in the airborne pose and
    // leaves it on the ground.
    bool airborne = false;
    ASSERT_TRUE(h.until([&] {
        airborne = airborne || (p.animationPlayer->getBool("jump") && p.position().y < 3.5f);
        return p.position().y < 0.85f && z() > kAt + 26;
    }, 2));
    h.frames(3);
    EXPECT_TRUE(airborne);
    EXPECT_FALSE(p.animationPlayer->getBool("jump"));
    EXPECT_TRUE(Playermuving::isplay);
    Playermuving::isplay = false;
}

}  // namespace
