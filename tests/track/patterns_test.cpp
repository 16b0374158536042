// The fifteen obstacle patterns as the scene builds them: every obstacle's row,
// lane, height and template, in clone order, against the patterns written out
// the way a level designer would read them.
#include <cmath>
#include <map>
#include <sstream>

#include "TrackFixture.h"

namespace {

// Each pattern is held as one line of text, parse turns it into rows, clone names and positions,
// and the first test compares these index by index with the obstacle lists that gen() has built.
// The table is in pattern order, so pattern n is kPatterns[n - 1]. The second test walks the lists
// in build order, which differs from pattern order, and the third looks at the lists while the
// chain of builds is still running. The first two call finishStartUp() beforehand, because the
// builds are spread over many frames.
const char* const kPatterns[15] = {
    "1: die L | 2: die L, die M, big R | 3: die L | 4: big L, smore R, big M | 6: big L, die M, ship R | "
    "7: die M, die R | 8: die M, die R",
    "1: die L | 2: die L | 3: die L, big M | 5: die R, big M | 6: die R | 7: moving M, moving M, die R | 8: die R | "
    "9: moving M, moving M, die R",
    "1: big L, big R, die M | 2: die M | 3: die M, biger R, ship L | 4: die M, die L | 5: die L | 6: die L, ship M | "
    "7: die R, die M | 8: die R, die M",
    "1: die L, ship M | 2: die R, die M, die L | 3: die L, die M, die R | 5: die M, die R | 6: ship M | "
    "7: die L, die M, die R | 8: die L, die M, die R",
    "1: big L | 2: biger R | 4: big L, big M, big R | 5: die M, biger L, smore R | 8: die M, biger L, smore R",
    "1: die M, ship L, ship R | 2: die M, die L, die R | 3: die M, ship L, ship R | 4: die M, die L, die R | "
    "6: die M, ship L, ship R | 7: die M, die L, die R | 8: die M, die L, die R",
    "1: smore M | 2: bridge betten | 4: poles left, poles righ | 8: moving L | 9: moving M",
    "1: smore M | 2: poles left, poles righ | 7: bridgerigh betten",
    "1: smore M, poles righ | 2: die L, die R | 3: biger M | 5: die R | 7: bridgeleft betten",
    "1: smore M, die M, die R, smore L | 3: die L, die R, biger M | 5: poles left, poles righ | 7: smore M | "
    "8: bridge betten",
    "1: smore M, smore R, smore L | 2: big M, big L | 3: biger R, biger L | 4: biger R, biger L | 5: big M, biger L | "
    "6: die M, die L | 7: smore R | 8: die R, biger M",
    "1: die R, die L, smore M | 3: die M, poles left | 4: poles righ | 5: die R, smore M, biger L | 6: die R, biger L | "
    "7: die R, die L | 8: poles betten",
    "1: die L, smore M, biger R | 2: die R | 3: die M, ship L | 4: die L, die R | 5: die M | 6: die M | "
    "7: die M, die L, die R | 8: die L, die R",
    "1: ship L, ship R | 2: die L, die R | 4: die L, die R | 5: moving M | 6: moving M, big L, biger R | "
    "7: poles left, biger M, poles righ | 8: die R",
    "1: die R | 2: die M, biger L | 3: die R | 4: die L | 5: die M | 6: die L | 7: die R | 8: die M",
};

// row counts from 1 and may skip numbers, which leaves an empty row. No z is kept, since it
// follows from row.
struct Expected {
    int row;
    std::string name;  // clone name; "die" for either standing-train variant
    float x, y;
};

// Splits the text at each '|', reads the row number and its colon, then takes words in pairs of
// kind and place. "3: die L, big M" gives two entries for row 3: die at x -2.5, y 1.6 and
// thanhchancao(Clone) at x 0, y 1.4. The result keeps the order of the text, which the comparison
// by index depends on. An unknown kind makes map::at throw, so a typo fails the test and is not
// skipped.
std::vector<Expected> parse(const std::string& text) {
    // The number is the height. NAN marks a kind with no height of its own and never equals
    // itself, hence the std::isnan test below.
    static const std::map<std::string, std::pair<std::string, float>> kinds = {
        {"die", {"die", 1.6f}},
        {"ship", {"toa(Clone)", 0.6f}},
        {"moving", {"tauchetdi(Clone)", NAN}},
        {"smore", {"thanhchanthap(Clone)", 0.5f}},
        {"big", {"thanhchancao(Clone)", 1.4f}},
        {"biger", {"thanhchancaolon(Clone)", 2.f}},
        {"bridge", {"cau(Clone)", 2.4f}},
        {"bridgeleft", {"cauleft(Clone)", 2.4f}},
        {"bridgerigh", {"caurigh(Clone)", 2.4f}},
        {"poles", {"pCylinder14(Clone)", 2.f}},
    };
    static const std::map<std::string, float> lanes = {{"L", -2.5f}, {"M", 0.f}, {"R", 2.5f}};
    // betten and righ share one x, so for poles the two words read differently but check the same
    // place.
    static const std::map<std::string, float> poleSide = {{"left", -1.25f}, {"betten", 1.25f}, {"righ", 1.25f}};

    std::vector<Expected> out;
    std::stringstream rows(text);
    std::string row;
    while (std::getline(rows, row, '|')) {
        std::stringstream items(row);
        int r = 0;
        char colon;
        items >> r >> colon;
        std::string kind, where;
        while (items >> kind >> where) {
            // Extraction splits at whitespace only, so "L," still carries its comma and would not
            // be found in lanes.
            if (where.back() == ',') where.pop_back();
            // A moving train needs an earlier entry to take its height from, so no text may open
            // with one. In pattern 7 the moving trains come after poles and get y 2; in pattern 2
            // they come after die and get 1.6.
            const auto& [name, y] = kinds.at(kind);
            // Stays 0 for kinds that begin with "bridge": their place word is read to keep the
            // pairs in step but is not looked up. Poles are tested first because left and righ are
            // not keys of lanes.
            float x = 0;
            if (kind == "poles") x = poleSide.at(where);
            else if (kind.rfind("bridge", 0) != 0) x = lanes.at(where);
            // A moving train keeps the height of the obstacle cloned just before it.
            out.push_back({r, name, x, std::isnan(y) ? out.back().y : y});
        }
    }
    return out;
}

struct Patterns : TrackFixture {};

TEST_F(Patterns, EveryPatternHoldsItsObstaclesRowByRowInCloneOrder) {
    finishStartUp();
    std::size_t total = 0;
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE("pattern " + std::to_string(n));
        const auto expected = parse(kPatterns[n - 1]);
        const auto& list = *gen().patternList(n);
        // Fatal on a mismatch, since the loop below uses the size of list to index expected.
        ASSERT_EQ(list.size(), expected.size());
        total += list.size();
        // Placed or not, the rows keep their spacing from the first obstacle.
        const float z0 = z(list[0]);
        // Rows are 8 units apart, so an obstacle in row 4 is expected 8 * 3 = 24 beyond the first
        // one. This holds because every text starts with row 1.
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE("obstacle " + std::to_string(i));
            const host::GameObject& o = *list[i];
            const host::vec3 p = o.transform().position();
            EXPECT_NEAR(p.z - z0, 8.f * (expected[i].row - 1), 1e-3);
            EXPECT_NEAR(p.x, expected[i].x, 1e-4);
            EXPECT_NEAR(p.y, expected[i].y, 1e-4);
            // Which variant stands here depends on a count that runs across patterns, so it is
            // left to the next test.
            if (expected[i].name == "die")
                EXPECT_TRUE(o.name == "tauchet1(Clone)" || o.name == "tauchet2(Clone)") << o.name;
            else
                EXPECT_EQ(o.name, expected[i].name);
        }
    }
    EXPECT_EQ(gen().allemty.size(), total);
    // Pattern 2's seventh row: two moving trains on one spot.
    const auto& p2 = *gen().patternList(2);
    // Rows 1 to 6 hold seven obstacles, which puts the pair at indexes 7 and 8.
    EXPECT_EQ(p2[7]->transform().position(), p2[8]->transform().position());
    EXPECT_EQ(p2[7]->name, "tauchetdi(Clone)");
}

TEST_F(Patterns, StandingTrainsAlternateInBlocksOfTenInBuildOrder) {
    finishStartUp();
    int count = 0;
    // The count carries over from one pattern to the next, so the patterns must be visited in the
    // order they are built, with 4 first and 1 fourth.
    for (int n : {4, 2, 3, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        for (auto& o : *gen().patternList(n)) {
            if (o->name.rfind("tauchet", 0) != 0 || o->name == "tauchetdi(Clone)") continue;
            ++count;
            // Trains 1 to 10 give remainders 0 to 9 and are tauchet1, trains 11 to 20 give 10 to
            // 19 and are tauchet2, and train 21 starts over at 0.
            const bool second = (count - 1) % 20 >= 10;
            EXPECT_EQ(o->name, second ? "tauchet2(Clone)" : "tauchet1(Clone)") << "standing train " << count;
        }
    }
    // Keeps the test from passing on too few trains: above 40, the cycle of 20 has been seen at
    // least twice.
    EXPECT_GT(count, 40);
}

TEST_F(Patterns, TheChainBuildsFarBehindAndEndsWithEveryObstacleListed) {
    // Before the chain has ended nothing is listed, so a deactivation reaches nothing.
    h.frames(60);
    EXPECT_TRUE(gen().allemty.empty());
    // A pattern's own list fills while the chain runs, so it can hold obstacles that allemty does
    // not have yet.
    EXPECT_FALSE(gen().mapemty4.empty());
    // Pattern 4 opens the chain 1000 units behind the end of Map1.
    EXPECT_NEAR(z(gen().mapemty4[0]), 80 - 1000 + 8, 1e-3);
    for (auto& o : gen().mapemty4) EXPECT_TRUE(o->activeSelf());
    h.frames(120);
    EXPECT_FALSE(gen().allemty.empty());
    EXPECT_LT(z(gen().mapemty15.back()), 0);
}

}  // namespace
