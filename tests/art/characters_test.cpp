/*
 * Builds the runners, the pursuer and the boards in an otherwise empty scene and checks joints,
 * closed meshes, world-space size, colours and mesh sharing. A test makes a World first, because
 * the builders put their objects into its loaded scene, then measures them with extentOf and
 * expectSolid, which walk the renderers under a root. No test here runs a frame, so the sizes are
 * those of the figures as built, before any pose is played.
 */
#include <gtest/gtest.h>

#include <set>

#include "MeshChecks.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Boards.h"
#include "scene/art/Characters.h"
#include "scene/art/HumanoidPose.h"

using namespace host;

namespace {

struct World {
    World() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
    }
    Engine engine;
};

// Starts inverted, so the first vertex sets both corners; a root without mesh vertices keeps lo
// above hi.
struct Extent { vec3 lo{1e9f}, hi{-1e9f}; };

Extent extentOf(GameObject& root) {
    Extent e;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const mat4& m = r->transform().localToWorld();
        for (const Vertex& v : r->mesh->vertices) {
            // The 1 in w makes the matrix apply its translation too, so parts of different joints
            // are measured in one world space.
            const vec3 p(m * vec4(v.position, 1));
            e.lo = glm::min(e.lo, p);
            e.hi = glm::max(e.hi, p);
        }
    }
    return e;
}

// The volume check is needed beside the edge check: a mesh turned inside out still pairs its
// edges, but its signed volume is negative. A missing mesh ends only this helper, not the test
// that called it.
void expectSolid(GameObject& root) {
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        SCOPED_TRACE(r->gameObject().name);
        ASSERT_TRUE(r->mesh);
        EXPECT_EQ(meshcheck::closedProblem(*r->mesh), "");
        EXPECT_GT(meshcheck::volume(*r->mesh), 0);
    }
}

} // namespace

TEST(Characters, EachFigureIsACompleteJointedModelWithItsController) {
    World w;
    std::vector<GameObject*> figures;
    for (std::string_view name : art::kCharacterNames) figures.push_back(&art::buildCharacter(w.engine.scene(), name));
    // The pursuer goes in last, after the named characters; the checks by index further down rely
    // on it being number 3.
    figures.push_back(&art::buildPursuer(w.engine.scene()));
    for (GameObject* f : figures) {
        SCOPED_TRACE(f->name);
        ASSERT_NE(f->getComponent<Animator>(), nullptr);
        ASSERT_NE(f->getComponent<art::HumanoidPose>(), nullptr);
        for (std::size_t i = 0; i < art::kJointCount; ++i) {
            GameObject* j = f->findChild(art::jointPath(static_cast<art::Joint>(i)));
            ASSERT_NE(j, nullptr) << art::jointName(static_cast<art::Joint>(i));
            EXPECT_EQ(j->name, art::jointName(static_cast<art::Joint>(i)));
            ASSERT_NE(j->getComponent<MeshRenderer>(), nullptr);
            const MeshRenderer& r = *j->getComponent<MeshRenderer>();
            EXPECT_TRUE(r.castShadows);
            // Cast always, and drawn from afar: plainer, closed, within the full part.
            ASSERT_TRUE(r.farMesh);
            // A full part of 90 vertices allows a far mesh of at most 60: 60 * 3 equals 90 * 2,
            // while 61 fails.
            EXPECT_EQ(meshcheck::farVersionProblem(*r.mesh, *r.farMesh), "") << j->name;
            EXPECT_EQ(meshcheck::closedProblem(*r.farMesh), "") << j->name;
        }
        for (const char* point : {"Hips/Torso/GrabPoint", "Hips/Torso/UpperArmL/LowerArmL/HandL",
                                  "Hips/Torso/UpperArmR/LowerArmR/HandR"})
            EXPECT_NE(f->findChild(point), nullptr) << point;
        expectSolid(*f);
        // Standing on its root, facing +z: the toes are in front.
        EXPECT_NEAR(extentOf(*f).lo.y, 0, 0.03f);
        const Extent shin = extentOf(*f->findChild("Hips/UpperLegL/LowerLegL"));
        // Compares the reach forward and backward from z = 0: with toes at 0.2 and a heel at -0.1,
        // 0.2 must exceed 0.15.
        EXPECT_GT(shin.hi.z, -shin.lo.z + 0.05f);
    }
    EXPECT_EQ(figures[0]->name, "nvchinh");
    EXPECT_EQ(figures[1]->name, "nvgirl");
    EXPECT_EQ(figures[2]->name, "nvgau");

    // Told apart at a glance: the girl is the smallest, the bear the widest of
    // the runners, the pursuer is bigger than all of them.
    std::vector<Extent> e;
    for (GameObject* f : figures) e.push_back(extentOf(*f));
    auto height = [&](int i) { return e[i].hi.y - e[i].lo.y; };
    auto width = [&](int i) { return e[i].hi.x - e[i].lo.x; };
    EXPECT_LT(height(1), height(0));
    EXPECT_GT(width(2), width(0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(height(3), height(i) + 0.1f);
        EXPECT_GT(width(3), width(i));
    }
    // Different torso colours.
    std::set<std::tuple<float, float, float>> tops;
    for (GameObject* f : figures) {
        // The first vertex stands for the whole torso. Two figures with the same colour there
        // collapse into one set entry, and the count falls short.
        const vec4 c = f->findChild("Hips/Torso")->getComponent<MeshRenderer>()->mesh->vertices[0].color;
        tops.insert({c.x, c.y, c.z});
    }
    EXPECT_EQ(tops.size(), figures.size());
}

TEST(Characters, TheSameCharacterTwiceSharesItsMeshes) {
    World w;
    GameObject& a = art::buildCharacter(w.engine.scene(), "nvgirl");
    GameObject& b = art::buildCharacter(w.engine.scene(), "nvgirl");
    GameObject& other = art::buildCharacter(w.engine.scene(), "nvgau");
    // Hands back the mesh pointer, so the comparisons below ask for the same object, not for equal
    // geometry.
    auto mesh = [](GameObject& f, const char* path) { return f.findChild(path)->getComponent<MeshRenderer>()->mesh; };
    EXPECT_EQ(mesh(a, "Hips/Torso/Head"), mesh(b, "Hips/Torso/Head"));
    EXPECT_NE(mesh(a, "Hips/Torso/Head"), mesh(other, "Hips/Torso/Head"));
    // Left and right limbs are one mesh.
    EXPECT_EQ(mesh(a, "Hips/UpperLegL"), mesh(a, "Hips/UpperLegR"));
}

TEST(Characters, FootLiftRaisesTheSolesAboveTheRoot) {
    World w;
    GameObject& f = art::buildCharacter(w.engine.scene(), "nvchinh", nullptr, 0.2f);
    EXPECT_NEAR(extentOf(f).lo.y, 0.2f, 0.03f);
}

TEST(Boards, EachBoardIsNamedSolidAndDistinct) {
    World w;
    // Pointers kept as identities only: boards sharing a mesh would leave fewer than three
    // entries.
    std::set<const Mesh*> meshes;
    for (std::string_view name : art::kBoardNames) {
        SCOPED_TRACE(std::string(name));
        GameObject& board = art::buildBoard(w.engine.scene(), name);
        EXPECT_EQ(board.name, name);
        for (MeshRenderer* r : board.getComponentsInChildren<MeshRenderer>()) EXPECT_TRUE(r->castShadows);
        expectSolid(board);
        const Extent e = extentOf(board);
        // The deck's top is the origin: the rider stands on it (kicked ends and fins stick up).
        EXPECT_LT(e.lo.y, -0.05f);
        EXPECT_GT(e.hi.y, -0.01f);
        EXPECT_LT(e.hi.y, name == "vancamap" ? 0.4f : 0.1f);
        EXPECT_GT(e.hi.z - e.lo.z, 1);
        meshes.insert(art::boardMesh(name).get());
    }
    EXPECT_EQ(meshes.size(), 3u);
}
