/*
 * Checks where the hands of the runner's model reach, how strongly they are pulled there, and how
 * the chaser closes in at a run start and a restart. The goal weights are static fields of
 * IKanimation and IkEmty; a frame carries them and the target objects over to the animator, so the
 * cases set weights, step a frame and read the goals.
 */
#include <glm/geometric.hpp>

#include "ChaserFixture.h"

namespace {

using host::AvatarGoal;
using host::vec3;

class Hands : public ChaserTest {
protected:
    IKanimation& rig() { return *IKanimation::IKMAGNET; }
    host::Animator& model() { return *runner().animationPlayer; }
    vec3 at(const host::Ref<host::GameObject>& o) { return o->transform().position(); }
};

TEST_F(Hands, RunnerHandGoalsFollowTheWeightsAndTargets) {
    ASSERT_TRUE(IKanimation::IKMAGNET);
    // The rig of the character that is shown.
    EXPECT_EQ(&rig().gameObject(), runner().playermodol.get());
    // iklegth weighs the right hand and iklegth1 the left.
    IKanimation::iklegth = 1;
    IKanimation::iklegth1 = 1;
    frames(1);
    EXPECT_EQ(model().ikWeight(AvatarGoal::RightHand), 1);
    EXPECT_EQ(model().ikWeight(AvatarGoal::LeftHand), 1);
    EXPECT_NEAR(glm::distance(model().ikPosition(AvatarGoal::RightHand), at(rig().positionRighHand)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(model().ikPosition(AvatarGoal::LeftHand), at(rig().positionLeftHand)), 0, 1e-5f);

    // Moves the right hand's goal to the magnet's object; the weight stays as it was.
    rig().SetIKnamCham();
    frames(1);
    EXPECT_NEAR(glm::distance(model().ikPosition(AvatarGoal::RightHand), at(rig().positionmangnetl)), 0, 1e-5f);
}

// A jetpack ending with or without a magnet, and the right hand's weight expected afterwards.
struct LetGo {
    bool magnet;
    float right;
};

class JetpackLetGo : public Hands, public ::testing::WithParamInterface<LetGo> {};

TEST_P(JetpackLetGo, TheMagnetKeepsTheRightHand) {
    IKanimation::iklegth = IKanimation::iklegth1 = 1;
    Manageritem::hutcoin = GetParam().magnet;
    rig().Deleteikbay();
    EXPECT_EQ(IKanimation::iklegth, GetParam().right);
    EXPECT_EQ(IKanimation::iklegth1, 0);
    // The flag is static and outlives the fixture, so it is put back for the next case.
    Manageritem::hutcoin = false;
}

INSTANTIATE_TEST_SUITE_P(Chaser, JetpackLetGo, ::testing::Values(LetGo{false, 0}, LetGo{true, 1}));

TEST_F(Hands, ProbesReadBothWeightPairs) {
    host::Probes& p = game->engine->probes();
    // One weight from each pair is raised, so swapped entries or mixed-up owners would show.
    IKanimation::iklegth = 1;
    IkEmty::iklegth1 = 1;
    // Both as [right, left] for the runner and [left, right] for the chaser, as the fields go.
    EXPECT_EQ(p.get("ik.runner").asArray().at(0).asNumber(), 1);
    EXPECT_EQ(p.get("ik.runner").asArray().at(1).asNumber(), 0);
    EXPECT_EQ(p.get("ik.chaser").asArray().at(0).asNumber(), 0);
    EXPECT_EQ(p.get("ik.chaser").asArray().at(1).asNumber(), 1);
}

TEST_F(Hands, RunStartCloseInAndRestartApproach) {
    folow::distance = 10;
    chaser().startTask(chaser().intheplay());
    EXPECT_TRUE(con()->activeSelf());
    EXPECT_TRUE(chaserFlag("play"));
    // The distance falls in steps of closeStep and stops at the first value not above
    // closeDistance, so it may pass the mark by less than one step.
    ASSERT_TRUE(until([] { return folow::distance <= emty::closeDistance; }, 1));
    EXPECT_GT(folow::distance, emty::closeDistance - emty::closeStep);

    // A restart moves it back and lets it run in; within 2 units it stops running.
    chaser().Agan();
    // Agan raises the flag at the call; two frames later the approach has ended and cleared it.
    EXPECT_TRUE(emty::isactac);
    frames(2);
    EXPECT_FALSE(emty::isactac);
    EXPECT_FALSE(chaserFlag("play"));
}

} // namespace
