// The autopilot on stretches built by hand on a cleared track, with the real
// runner and physics: back-to-back moves that only fit one after the other,
// and a wall across the lanes that only the dash gets through.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "boost/Slideraxspeed.h"
#include "track/PatternTable.h"
#include "track/TrackFixture.h"

namespace {

using host::vec3;
using M = Makesupway;

struct Piece {
    host::Template Makesupway::*tpl;
    float x, y, z;  // z from the start of the stretch
};

// Trains along both outer lanes, a row each from `from` to `to`, keep the runner in the middle one.
std::vector<Piece> sideWalls(std::vector<Piece> middle, int fromRow, int toRow) {
    for (int r = fromRow; r <= toRow; ++r)
        for (float x : {-2.5f, 2.5f}) middle.push_back({&M::makeemtyshipdie1, x, 1.6f, 8.0f * static_cast<float>(r)});
    return middle;
}

template <class Param> struct AutopilotStretch : TrackFixture, testing::WithParamInterface<Param> {
    static constexpr float kAt = 600;

    ~AutopilotStretch() override {
        if (pilot) h.engine->removeDriver(*pilot);
    }
    /// Clears the track, builds `pieces` on it and hands the game to the autopilot.
    void build(const std::vector<Piece>& pieces, app::Autopilot::Settings s) {
        holdFlow();
        gen().Enable();  // the start-up patterns off: only these pieces stand on the track
        for (const Piece& p : pieces) {
            host::GameObject& o = h.scene().instantiate(gen().*p.tpl, vec3(p.x, p.y, kAt + p.z), host::quat(1, 0, 0, 0));
            gen().allemty.emplace_back(&o);  // where the autopilot looks for obstacles
        }
        pilot = std::make_unique<app::Autopilot>(s);
        h.engine->addDriver(*pilot);
    }
    /// Runs from 30 units before the stretch in lane `x` at `speed` until the runner is `past` units into it; true if it lived.
    bool run(float speed, float past, float x = 0) {
        runner().transform().setPosition(vec3(x, 0.8f, kAt - 30));
        h.frames(5);
        h.startRun(speed, GameHarness::From::WhereItIs);
        Playermuving& p = *Playermuving::player;
        h.until([&] { return !Playermuving::isplay || p.position().z > kAt + past; }, 10);
        return Playermuving::isplay;
    }

    std::unique_ptr<app::Autopilot> pilot;
};

struct BackToBack {
    const char* what;
    std::vector<Piece> pieces;
    float speed, past, startX;
};
void PrintTo(const BackToBack& c, std::ostream* os) { *os << c.what; }

using BackToBackMoves = AutopilotStretch<BackToBack>;

TEST_P(BackToBackMoves, AreTakenOneAfterTheOther) {
    const BackToBack& c = GetParam();
    app::Autopilot::Settings s;
    s.useDash = false;
    build(c.pieces, s);
    EXPECT_TRUE(run(c.speed, c.past, c.startX)) << "the runner died at z " << Playermuving::player->position().z;
    EXPECT_EQ(pilot->dangerCount(), 0) << "a way through was there all along";
}

INSTANTIATE_TEST_SUITE_P(
    AutopilotStretches, BackToBackMoves,
    testing::Values(
        // The second jump has to leave the ground the moment the first lands.
        BackToBack{"two low barriers a row apart",
                   sideWalls({{&M::makeembars_smore, 0, 0.5f, 0}, {&M::makeembars_smore, 0, 0.5f, 8}}, -1, 2), 16, 20, 0},
        BackToBack{"a raised barrier, then a low one a row on",
                   sideWalls({{&M::makeembars_big, 0, 1.4f, 0}, {&M::makeembars_smore, 0, 0.5f, 8}}, -1, 2), 18, 20, 0},
        // From the right lane across the middle to the left one before the middle's train.
        BackToBack{"two lane changes in a row",
                   {{&M::makeemtyshipdie1, 2.5f, 1.6f, 0},
                    {&M::makeemtyshipdie1, 2.5f, 1.6f, 8},
                    {&M::makeemtyshipdie1, 0, 1.6f, 6},
                    {&M::makeemtyshipdie1, 0, 1.6f, 14}},
                   20, 24, 2.5f}));

struct Wall {
    const char* what;
    bool useDash;
    float fill;
    bool lives;
};
void PrintTo(const Wall& c, std::ostream* os) { *os << c.what; }

using WallAcrossTheLanes = AutopilotStretch<Wall>;

// A train in every lane with no ramp before it: nothing but the dash gets past.
TEST_P(WallAcrossTheLanes, IsPassedWithTheDashOnceTheMeterIsFull) {
    const Wall& c = GetParam();
    app::Autopilot::Settings s;
    s.useDash = c.useDash;
    build({{&M::makeemtyshipdie1, -2.5f, 1.6f, 0}, {&M::makeemtyshipdie1, 0, 1.6f, 0}, {&M::makeemtyshipdie1, 2.5f, 1.6f, 0}}, s);
    Slideraxspeed& meter = *Slideraxspeed::instance;
    // The run's HUD, with the meter whose key the dash is, as the flow shows it.
    for (host::Transform* t = &meter._imgshowmaxspeed->transform(); t; t = t->parent()) t->gameObject().setActive(true);
    meter.showCharge(c.fill);
    EXPECT_EQ(run(16, 8), c.lives);
    EXPECT_GE(pilot->dangerCount(), 1) << "the wall is a stretch with no way through";
    const auto& escapes = pilot->currentRun().escapes;
    if (c.lives) {
        ASSERT_EQ(escapes.size(), 1u);
        EXPECT_EQ(escapes[0].cause.find("no way through: a dash past a standing train in the"), 0u) << escapes[0].cause;
        EXPECT_TRUE(Slideraxspeed::IntheuseingItem) << "the dash runs on";
    } else {
        EXPECT_TRUE(escapes.empty());
        EXPECT_FALSE(Slideraxspeed::IntheuseingItem) << "no dash was started";
    }
}

INSTANTIATE_TEST_SUITE_P(AutopilotStretches, WallAcrossTheLanes,
                         testing::Values(Wall{"full meter", true, 1, true}, Wall{"meter not yet full", true, 0.9f, false},
                                         Wall{"dash left unused", false, 1, false}));

} // namespace

namespace {

struct PatternRun {
    int pattern;
    float x, speed;
};
void PrintTo(const PatternRun& c, std::ostream* os) { *os << "pattern " << c.pattern << " from x " << c.x << " at " << c.speed; }

using EveryPattern = AutopilotStretch<PatternRun>;

// Each pattern as the generator lays it, met from each lane at the speeds of a run.
TEST_P(EveryPattern, LeavesAWayThroughAtRunSpeeds) {
    const PatternRun& c = GetParam();
    app::Autopilot::Settings s;
    s.useDash = false;
    build({}, s);
    Makesupway& m = gen();
    Makesupway::ObjectList laid;
    for (int r = 1; r <= track::kPatternRows; ++r) {
        m.locationemty.z = kAt + track::kRowSpacing * static_cast<float>(r);
        for (const auto& o : track::patternObstacles(c.pattern))
            if (o.row == r) m.createemty(o.name, o.style, laid);
    }
    for (auto& o : laid) m.allemty.push_back(o);
    EXPECT_TRUE(run(c.speed, 90, c.x)) << "died at z " << Playermuving::player->position().z - kAt << " into the pattern";
}

// From the start of a run (15) to its top speed: each speed-up adds 1.5 while the
// time scale is at most 1.1, seven at most from its 0.8.
std::vector<PatternRun> allPatterns() {
    std::vector<PatternRun> all;
    for (int n = 1; n <= track::kPatternCount; ++n)
        for (float x : {-2.5f, 0.f, 2.5f})
            for (float speed : {16.f, 20.f, 24.f, 25.5f}) all.push_back({n, x, speed});
    return all;
}
INSTANTIATE_TEST_SUITE_P(AutopilotStretches, EveryPattern, testing::ValuesIn(allPatterns()));

} // namespace
