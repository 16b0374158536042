// The train spawner's line-up in the train yard, and the things that only
// turn: loose coins, shop list items and spinners.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TrackFixture.h"
#include "platform/GameObject.h"
#include "scene/TrainYard.h"
#include "shop/Canvatbuyshop.h"
#include "support/GameHarness.h"
#include "track/Makeship.h"
#include "track/Spinners.h"

namespace {

using host::GameObject;
using host::vec3;

// The Yard tests load the train yard, run a set number of frames and read the result from the
// scene: trains by clone name and position, group draws from the engine log, turns from rotations
// taken before and after. The shop list item is built by hand in that same scene. The clearing of
// a loose coin uses TrackFixture instead, because it depends on a runner. At 60 frames a second
// the frame counts stand for times, so 30 frames are half a second.
constexpr float kFrame = 1.0f / 60;

// Gives the size of the turn that leads from one orientation to the other, but not its axis. The
// turntable and list item tests therefore also check that a vector along the expected axis stays
// where it is.
float turnedDegrees(const host::quat& from, const host::quat& to) { return glm::degrees(glm::angle(to * glm::inverse(from))); }

struct Yard : ::testing::Test {
    explicit Yard(std::uint64_t seed = 1) : h(seed, false) {
        h.engine->loadScene(scene::kTrainYardScene);
        h.frames(1);
    }
    // Takes only clones without a parent, so a part of the same name inside another object is not
    // counted as a train.
    std::vector<GameObject*> trains() {
        std::vector<GameObject*> out;
        for (auto& o : h.scene().objects())
            if (o->name == "tauchet1(Clone)" && !o->transform().parent()) out.push_back(o.get());
        std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        return out;
    }
    // A line "cho ra 2" gives 2: the prefix is 7 characters long and std::stoi reads what follows.
    // The log's order is kept, so entry g is taken as the draw of group g.
    std::vector<int> groupDraws() {
        std::vector<int> out;
        for (const std::string& line : h.engine->log().lines())
            if (line.rfind("cho ra ", 0) == 0) out.push_back(std::stoi(line.substr(7)));
        return out;
    }
    GameHarness h;
};

// The parameter is the harness seed, so the same checks run against several sets of draws.
class LineUp : public Yard, public ::testing::WithParamInterface<std::uint64_t> {
public:
    LineUp() : Yard(GetParam()) {}
};

// Seven groups at z 0, 40, ..., 200 and 232, each of 1, 3 or 5 trains 8 apart
// on one drawn lane, as many as each logged draw says.
TEST_P(LineUp, SevenGroupsOnDrawnLanesAsManyTrainsAsTheLogSays) {
    // With the fixture's own frame this makes 51 frames, about 0.85 s, just short of the wait. The
    // next 60 bring it to about 1.85 s, well past it.
    h.frames(50);
    EXPECT_TRUE(trains().empty()) << "the line-up waits a second";
    h.frames(60);
    const std::vector<int> draws = groupDraws();
    // Fatal, because the loop below reads draws[0] to draws[6].
    ASSERT_EQ(draws.size(), 7u);
    const float starts[] = {0, 40, 80, 120, 160, 200, 232};
    // Exact float keys work here because the expected z values are whole multiples of 8, which a
    // float holds without rounding.
    std::map<float, GameObject*> byZ;
    for (GameObject* t : trains()) {
        const vec3 p = t->transform().position();
        EXPECT_FLOAT_EQ(p.y, 1.6f);
        EXPECT_TRUE(p.x == 0 || p.x == -2.5f || p.x == 2.5f) << p.x;
        byZ[p.z] = t;
    }
    std::size_t laid = 0;
    for (std::size_t g = 0; g < 7; ++g) {
        ASSERT_GE(draws[g], 0);
        ASSERT_LE(draws[g], 2);
        // Draws 0, 1 and 2 stand for 1, 3 and 5 trains.
        const int count = draws[g] * 2 + 1;
        laid += static_cast<std::size_t>(count);
        // Must stay fatal and come before the lookup: operator[] on a missing key would insert a
        // null pointer, and the next line would dereference it.
        ASSERT_TRUE(byZ.count(starts[g])) << "group " << g;
        const float lane = byZ[starts[g]]->transform().position().x;
        for (int k = 0; k < count; ++k) {
            const float z = starts[g] + 8.0f * static_cast<float>(k);
            ASSERT_TRUE(byZ.count(z)) << "group " << g << " train " << k;
            EXPECT_FLOAT_EQ(byZ[z]->transform().position().x, lane) << "group " << g << " train " << k;
        }
    }
    // The lookups above find only the expected places; the total also catches a train laid
    // anywhere else.
    EXPECT_EQ(trains().size(), laid);
    // Laid once: nothing more comes.
    h.frames(120);
    EXPECT_EQ(trains().size(), laid);
    EXPECT_EQ(groupDraws().size(), 7u);
    const Makeship& spawner = *h.scene().findAny("Makeship")->getComponent<Makeship>();
    EXPECT_EQ(spawner.randumlocation, draws.back());
    // The spawner ends one step beyond its last train. A last draw of 1 lays trains at 232, 240
    // and 248 and leaves datalocation at 256.
    EXPECT_FLOAT_EQ(spawner.datalocation, 232 + 8.0f * static_cast<float>(draws.back() * 2 + 1));
}

INSTANTIATE_TEST_SUITE_P(Seeds, LineUp, ::testing::Values(1u, 2u, 3u, 7u));

TEST_F(Yard, TheTurntableTurnsAboutItsVerticalAxisAtFiftyDegreesASecond) {
    GameObject& table = *h.scene().findAny("turntable");
    ASSERT_NE(table.getComponent<quaydoituong>(), nullptr);
    const host::quat before = table.transform().rotation();
    // Half a second at 50 degrees a second gives the 25 degrees expected below.
    h.frames(30);
    const host::quat after = table.transform().rotation();
    EXPECT_NEAR(turnedDegrees(before, after), 25, 0.05f);
    // About y: up stays up.
    EXPECT_NEAR(glm::distance(after * vec3(0, 1, 0), vec3(0, 1, 0)), 0, 1e-5f);
}

TEST_F(Yard, LooseCoinsSpinOutOfStepFromWithinTheirFirstSecond) {
    std::vector<coin*> coins;
    for (auto& o : h.scene().objects())
        if (auto* c = o->getComponent<coin>()) coins.push_back(c);
    // The comparison of the first and last coin needs two different ones.
    ASSERT_GE(coins.size(), 2u);
    // Carries every coin past its first second, so that all of them are turning before the angles
    // are taken.
    h.frames(61);
    std::vector<host::quat> before;
    for (coin* c : coins) {
        EXPECT_TRUE(c->rotaychidcoi);
        before.push_back(c->rotaychidcoimian->transform().localRotation());
    }
    // Each started at its own moment, so they stand at different angles.
    EXPECT_GT(turnedDegrees(before.front(), before.back()), 1);
    // Six frames are 0.1 s, which at 150 degrees a second makes 15 degrees whatever angle a coin
    // started from.
    h.frames(6);
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(turnedDegrees(before[i], coins[i]->rotaychidcoimian->transform().localRotation()), 6 * 150 * kFrame, 0.05f) << i;
    // No runner in the yard: nothing clears them.
    EXPECT_TRUE(coins.front()->gameObject().activeSelf());
}

// A shop list item turns per frame, whatever the frame time.
struct ListTurnCase {
    const char* what;
    bool selected;
    bool characterListOpen;
    double frameTime;
    float degreesPerFrame;
};
// GoogleTest finds this overload by argument type and prints the case's description in place of
// its raw bytes.
void PrintTo(const ListTurnCase& c, std::ostream* os) { *os << c.what; }

class ListItem : public Yard, public ::testing::WithParamInterface<ListTurnCase> {};

TEST_P(ListItem, TheSelectedItemTurnsByItsStepEachFrame) {
    const ListTurnCase& c = GetParam();
    GameObject& item = h.scene().createObject("itemlist");
    // The child is there before the component's first frame, after which turner.child must point
    // to it. The turn is measured on this child, not on the item.
    GameObject& part = h.scene().createObject("item", &item);
    auto& turner = item.addComponent<rotaychilditem>();
    h.frames(1);
    ASSERT_EQ(turner.child.get(), &part);
    turner.istrue = c.selected;
    // A static flag that outlives the test, so it is put back below before the results are
    // checked.
    Canvatbuyshop::openshopcharacter = c.characterListOpen;
    const host::quat before = part.transform().localRotation();
    // Five frames at 4 degrees make 20 at both 1/60 and 1/30 s. A turn scaled by time would double
    // in the slower case and fail.
    h.frames(5, c.frameTime);
    const host::quat after = part.transform().localRotation();
    Canvatbuyshop::openshopcharacter = false;
    EXPECT_NEAR(turnedDegrees(before, after), 5 * c.degreesPerFrame, 1e-3f) << c.what;
    EXPECT_NEAR(glm::distance(after * vec3(0, 0, 1), vec3(0, 0, 1)), 0, 1e-5f) << c.what << ": about z";
}

INSTANTIATE_TEST_SUITE_P(Cases, ListItem,
                         ::testing::Values(ListTurnCase{"selected", true, false, 1.0 / 60, 4},
                                           ListTurnCase{"selected at 30 fps", true, false, 1.0 / 30, 4},
                                           ListTurnCase{"character list open", true, true, 1.0 / 60, 1.5f},
                                           ListTurnCase{"not selected", false, false, 1.0 / 60, 0}));

// A loose coin in the game scene goes once a stopped run has left the runner
// more than 10 units down the track.
struct ClearCase {
    const char* what;
    bool playing;
    float runnerZ;
    bool kept;
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.what; }

class LooseCoin : public TrackFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(LooseCoin, IsClearedWhenTheRunStopsBeyondTheStart) {
    const ClearCase& c = GetParam();
    holdFlow();
    h.frames(2);
    // Held through a Ref because the object may be destroyed during the test; the Ref then
    // converts to false, which is what the last check reads.
    host::Ref<GameObject> loose = &h.scene().createObject("coin");
    // Far ahead of the runner at z 10 or 11, so the coin's fate depends on the runner's own z and
    // not on the two meeting.
    loose->transform().setPosition(vec3(0, 0.5f, 500));
    loose->addComponent<coin>();
    putRunnerAt(c.runnerZ);
    Playermuving::isplay = c.playing;
    h.frames(1);
    // The run flag is static too, so the case that sets it must not leave it on for the next test.
    Playermuving::isplay = false;
    EXPECT_EQ(static_cast<bool>(loose), c.kept) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LooseCoin,
                         ::testing::Values(ClearCase{"stopped at z 11", false, 11, false},
                                           ClearCase{"stopped at z 10", false, 10, true},
                                           ClearCase{"running at z 11", true, 11, true}));

} // namespace
