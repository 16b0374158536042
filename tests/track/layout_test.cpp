// Track pieces: the start-up layout, the 80-unit trigger and the reuse of pieces.
#include <algorithm>

#include "TrackFixture.h"

namespace {

// Drives the track generator through its start-up and then through successive triggers, checking
// where pieces, patterns and counters end up. Tests let the start-up finish, then either put the
// runner on the moving threshold `checkshowx` or call the pattern choice directly, and read the
// result from the generator's own fields. Each trigger moves that threshold 80 units on, so the
// helpers read it afresh instead of assuming a position. Part of the state is static, so it is not
// tied to one generator object.
struct Layout : TrackFixture {
    explicit Layout(bool tutorial = false) : TrackFixture(tutorial) {}
    /// Patterns with an active obstacle, i.e. placed on the track.
    std::vector<int> placed() {
        std::vector<int> out;
        for (int n = 1; n <= 15; ++n)
            if (activeIn(n) > 0) out.push_back(n);
        return out;
    }
    /// Walks the runner up to the next trigger and lets the stretch be laid.
    void trigger() {
        putRunnerAt(Makesupway::checkshowx);
        h.frames(40);  // longer than the half-second lock of the pattern choice
    }
    /// Active obstacles ahead of the start of the track.
    int aheadOfStart() {
        int c = 0;
        // The list also holds obstacles that are not in play, so a position counts only together
        // with the active flag.
        for (auto& o : gen().allemty)
            if (o->activeSelf() && z(o) > 0) ++c;
        return c;
    }
    std::vector<float> zs(const Makesupway::ObjectList& l) {
        std::vector<float> out;
        for (auto& o : l) out.push_back(z(o));
        return out;
    }
};

TEST_F(Layout, StartUpLaysFiveGroupsAndTwoDifferentPatternsAhead) {
    finishStartUp();
    Makesupway& m = gen();
    EXPECT_FLOAT_EQ(z(m.Map1), 0);
    EXPECT_FLOAT_EQ(z(m.Map2), 80);
    // Exact comparison is fine here because these whole numbers have exact float representations.
    EXPECT_EQ(zs(m.map2), (std::vector<float>{160, 200}));
    EXPECT_EQ(zs(m.map21), (std::vector<float>{240, 280}));
    EXPECT_EQ(zs(m.map22), (std::vector<float>{320, 360}));
    EXPECT_FLOAT_EQ(m.location.z, 400);
    EXPECT_EQ(m.valueofmap, 0);
    EXPECT_FALSE(Makesupway::isnewgame);
    EXPECT_FALSE(m.MapHowToPlay->activeSelf());

    // Two patterns, 30 and 110 units ahead of the generator; never 14 or 15 at start-up,
    // and the first is never pattern 4 (the draw that equals the initial lasrandum).
    const auto p = placed();
    ASSERT_EQ(p.size(), 2u);
    std::vector<float> firsts;
    // `placed()` returns patterns in number order, not track order, so the distances are collected
    // and sorted before the nearer one is compared with 30.
    for (int n : p) {
        EXPECT_LE(n, 13);
        firsts.push_back(z((*m.patternList(n))[0]));
    }
    std::sort(firsts.begin(), firsts.end());
    EXPECT_NEAR(firsts[0], 30, 0.05);
    EXPECT_NEAR(firsts[1], 110, 0.05);
    // One 80-unit stretch past the second pattern: 110 + 80 = 190.
    EXPECT_FLOAT_EQ(m.distinctplayer, 190);
    EXPECT_EQ(h.engine->probes().get("track.pattern").asNumber(), m.placedpattern);
}

TEST_F(Layout, APieceTheSceneAlreadyPutOnTheTrackStaysWhereItIs) {
    gen().Map1->transform().setPosition(host::vec3(0, 0, 5));
    finishStartUp();
    EXPECT_FLOAT_EQ(z(gen().Map1), 5);
    // Map2 at 80 rather than 85 shows that the layout position advances by the piece length,
    // whatever place the untouched piece has.
    EXPECT_FLOAT_EQ(z(gen().Map2), 80);
    EXPECT_FLOAT_EQ(gen().location.z, 400);
}

TEST_F(Layout, PatternsAppearOnlyAtTheLastStepOfTheStartUp) {
    seconds(3.7);
    EXPECT_EQ(aheadOfStart(), 0) << "start-up patterns came early";
    finishStartUp();
    EXPECT_GT(aheadOfStart(), 0);
}

// TEST_F default-constructs its fixture, so the tutorial flag needs a type of its own to reach the
// base constructor.
struct TutorialLayout : Layout {
    TutorialLayout() : Layout(true) {}
};

TEST_F(TutorialLayout, ATutorialRunGetsTheTutorialPieceAndOnePattern95Ahead) {
    finishStartUp();
    EXPECT_TRUE(Makesupway::isnewgame);
    EXPECT_TRUE(h.engine->probes().get("track.isnewgame").asBool());
    EXPECT_TRUE(gen().MapHowToPlay->activeSelf());
    const auto p = placed();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(z((*gen().patternList(p[0]))[0]), 95, 0.05);
    // The same 80-unit step as in a normal run, from the single pattern: 95 + 80 = 175.
    EXPECT_FLOAT_EQ(gen().distinctplayer, 175);
}

TEST_F(Layout, TheTriggerFiresAtExactlyCheckshowxAndLaysThePatternSixteenBeyondIt) {
    finishStartUp();
    putRunnerAt(99.9f);
    h.frames(3);
    EXPECT_FLOAT_EQ(Makesupway::checkshowx, 100);
    EXPECT_FLOAT_EQ(z(gen().Map1), 0);

    putRunnerAt(100);
    h.frames(1);
    EXPECT_FLOAT_EQ(Makesupway::checkshowx, 180);
    // The first group goes to the old far end of the track, 400, and `valueofmap` then names the
    // group whose turn is next.
    EXPECT_FLOAT_EQ(z(gen().Map1), 400);
    EXPECT_EQ(gen().valueofmap, 1);
    EXPECT_FLOAT_EQ(h.engine->probes().get("track.checkshowx").asNumber(), 180);

    // The chosen pattern moves in one obstacle per frame; its first lands at 196.
    h.frames(30);
    const int n = gen().placedpattern;
    ASSERT_GE(n, 1);
    const auto& list = *gen().patternList(n);
    // Sixteen is counted from the threshold after its move: 100 + 80 + 16 = 196.
    EXPECT_NEAR(z(list[0]), 196, 0.01);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list[i]->activeSelf());
}

TEST_F(Layout, EachTriggerMovesTheNextGroupAndTheNinthWrapsToMap1) {
    finishStartUp();
    Makesupway& m = gen();
    struct Step { const char* what; std::vector<float> at; };
    // Every group covers 80 units, as one piece or as two of 40, so the eight groups end at 400 +
    // 8 * 80 = 1040, where Map1 comes round again.
    const Step steps[] = {
        {"Map1", {400}},        {"Map2", {480}},       {"map2", {560, 600}}, {"map21", {640, 680}},
        {"map22", {720, 760}},  {"Map6hamcho", {800}}, {"Map5", {880}},      {"Map4", {960}},
        {"Map1", {1040}},
    };
    auto where = [&](const std::string& w) -> std::vector<float> {
        if (w == "map2") return zs(m.map2);
        if (w == "map21") return zs(m.map21);
        if (w == "map22") return zs(m.map22);
        const auto& piece = w == "Map1" ? m.Map1 : w == "Map2" ? m.Map2 : w == "Map6hamcho" ? m.Map6hamcho
                          : w == "Map5" ? m.Map5 : m.Map4;
        return {z(piece)};
    };
    int group = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        trigger();
        EXPECT_EQ(where(s.what), s.at);
        group = (group + 1) % 8;
        EXPECT_EQ(m.valueofmap, group);
        EXPECT_EQ(h.engine->probes().get("track.valueofmap").asNumber(), group);
        // The far end of the track stays 300 to 380 units ahead of the runner.
        const float ahead = m.location.z - runner().transform().position().z;
        // After the first trigger the end is at 480 with the runner put at 100, which gives the
        // upper limit of 380.
        EXPECT_GE(ahead, 300);
        EXPECT_LE(ahead, 380);
    }
}

TEST_F(Layout, AGroupNotYetEightyBehindIsSkippedAndTheNextTakesItsPlace) {
    finishStartUp();
    Makesupway& m = gen();
    trigger();  // Map1
    trigger();  // Map2
    // The runner will trigger at 260; put the first 40-unit piece only 60 behind it.
    m.map2[0]->transform().setPosition(host::vec3(0, 0, 200));
    trigger();
    // The group's first piece decides for both. In the full cycle above, the second piece also lay
    // at 200, 60 behind the trigger, and still moved with its group.
    EXPECT_FLOAT_EQ(z(m.map2[0]), 200);
    EXPECT_FLOAT_EQ(z(m.map2[1]), 200);
    // A skipped group uses up its turn but no track: the end stays at 400 + 80 + 80 = 560, and
    // map21 fills that place at the next trigger.
    EXPECT_FLOAT_EQ(m.location.z, 560);
    EXPECT_EQ(m.valueofmap, 3);
    trigger();
    EXPECT_EQ(zs(m.map21), (std::vector<float>{560, 600}));
}

TEST_F(Layout, TheSamePatternNeverComesTwiceInARow) {
    finishStartUp();
    int last = gen().placedpattern;
    // Sixteen slots let the pattern number, 1 to 15, serve as the index; slot 0 stays unused.
    std::vector<int> seen(16, 0);
    for (int i = 0; i < 120; ++i) {
        trigger();
        const int n = gen().placedpattern;
        EXPECT_NE(n, last) << "stretch " << i;
        ++seen[static_cast<std::size_t>(n)];
        last = n;
        EXPECT_EQ(h.engine->probes().get("track.lasrandum").asNumber(), gen().lasrandum);
    }
    for (int n = 1; n <= 15; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << "pattern " << n;
}

TEST_F(Layout, AChoiceWithinHalfASecondOfTheLastIsDropped) {
    finishStartUp();
    // Lets the lock left by the start-up choice run out, so that the first call below is accepted.
    seconds(1);
    Makesupway& m = gen();
    m.randumtheemty();
    const int first = m.lasrandum;
    m.randumtheemty();
    EXPECT_EQ(m.lasrandum, first);
    h.frames(20);
    m.randumtheemty();
    EXPECT_EQ(m.lasrandum, first) << "still within 0.5 s";
    // This makes 32 frames since the accepted choice but only 12 since the dropped one, so a
    // dropped call must not restart the lock.
    h.frames(12);
    m.randumtheemty();
    EXPECT_NE(m.lasrandum, first);
}

TEST_F(Layout, NoPatternWhileTheLongFlightTrailLiesFarAhead) {
    finishStartUp();
    seconds(1);
    Makesupway& m = gen();
    Manageritem::baylongcoin = true;
    m.coinend = m.ManagerAllcoin[299];
    putRunnerAt(300);
    // The trail's end is 200 units ahead of the runner here and 100 ahead in the second attempt;
    // only the nearer one lets a pattern be chosen.
    m.coinend->transform().setPosition(host::vec3(0, 0, 500));
    const int before = m.lasrandum;
    m.randumtheemty();
    EXPECT_EQ(m.lasrandum, before);
    EXPECT_TRUE(m.call);
    m.coinend->transform().setPosition(host::vec3(0, 0, 400));
    // No frame passes between the two calls, so this one succeeds only because a choice refused
    // for the trail does not start the half-second lock.
    m.randumtheemty();
    EXPECT_NE(m.lasrandum, before);
    // A pattern chosen during a long flight gets no coins.
    const int handed = m.valuecoinintance;
    h.frames(60);
    EXPECT_EQ(m.valuecoinintance, handed);
    // The flag is static and would otherwise stay set after this test's generator is gone.
    Manageritem::baylongcoin = false;
}

}  // namespace
