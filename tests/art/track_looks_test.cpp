// The track's templates read apart at a glance.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MeshChecks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scene/TrackTemplates.h"
#include "scene/art/Palette.h"

using namespace host;

namespace {

// The colour that covers most of a renderer's vertices, and whether any vertex is coin gold.
struct Colours {
    vec4 main{0};
    bool gold = false;
};

using Counts = std::map<std::tuple<float, float, float>, int>;

// Walks the whole transform tree, since a model may spread its mesh over child objects. Both
// outputs accumulate across the recursion, so the caller must pass an empty map and a false flag.
void count(const Transform& t, Counts& counts, bool& gold) {
    if (auto* r = t.gameObject().getComponent<MeshRenderer>())
        for (const Vertex& v : r->mesh->vertices) {
            // The key leaves out alpha and matches floats exactly, so vertices that differ in
            // opacity alone count as one colour.
            ++counts[{v.color.x, v.color.y, v.color.z}];
            gold |= v.color == art::palette::coinGold;
        }
    for (const Transform* child : t.children()) count(*child, counts, gold);
}

Colours coloursOf(const GameObject& o) {
    Counts counts;
    Colours c;
    count(o.transform(), counts, c.gold);
    int best = 0;
    for (auto& [rgb, n] : counts)
        if (n > best) {
            best = n;
            c.main = vec4(std::get<0>(rgb), std::get<1>(rgb), std::get<2>(rgb), 1);
        }
    return c;
}

TEST(TrackLooks, EveryPickupHasItsOwnColourAndNoneLooksLikeACoin) {
    Engine engine;
    engine.registerScene("s", [](Scene&) {});
    engine.loadScene("s");
    const vec4 coin = coloursOf(scene::buildCoin(engine.scene())).main;
    std::set<std::tuple<float, float, float>> seen;
    // Counts up from 0 to van, so a kind whose value comes after van would go untested until this
    // bound is moved.
    for (int k = 0; k <= static_cast<int>(scene::PickupKind::van); ++k) {
        SCOPED_TRACE(k);
        const Colours c = coloursOf(scene::buildPickup(engine.scene(), static_cast<scene::PickupKind>(k)));
        EXPECT_FALSE(c.gold) << "coin gold on a pickup";
        EXPECT_NE(c.main, coin);
        // The second part of insert's result is false when the colour is already in the set, which
        // means an earlier kind had it.
        EXPECT_TRUE(seen.insert({c.main.x, c.main.y, c.main.z}).second) << "two pickups share their main colour";
    }
}

TEST(TrackLooks, EachBarrierKindWearsItsOwnStripes) {
    Engine engine;
    engine.registerScene("s", [](Scene&) {});
    engine.loadScene("s");
    // A set of sets ignores vertex counts and order: two kinds with the same stripe colours
    // collapse into one entry, and the size drops to 2.
    std::set<std::set<std::tuple<float, float, float>>> looks;
    for (scene::BarrierKind k : {scene::BarrierKind::Low, scene::BarrierKind::Tall, scene::BarrierKind::Taller}) {
        GameObject& bar = scene::buildBarrier(engine.scene(), k);
        std::set<std::tuple<float, float, float>> colours;
        // Leg and white parts are left out, so a kind cannot pass as different merely by having or
        // lacking them. This reads the barrier's own mesh, not those of its children.
        for (const Vertex& v : bar.getComponent<MeshRenderer>()->mesh->vertices)
            if (v.color != art::palette::barrierLeg && v.color != art::palette::barrierWhite)
                colours.insert({v.color.x, v.color.y, v.color.z});
        looks.insert(colours);
    }
    EXPECT_EQ(looks.size(), 3u) << "two barrier kinds share their stripe colours";
}

// A far version is drawn in place of its mesh from a distance: it must be
// plainer, lie where the mesh lies (seeing and fading go by the mesh's box)
// and bring no colour of its own.
TEST(TrackLooks, FarVersionsArePlainerAndStayWithinTheirMeshesBoxAndColours) {
    Engine engine;
    engine.registerScene("s", [](Scene&) {});
    engine.loadScene("s");
    Scene& s = engine.scene();
    const struct { const char* what; GameObject& root; } looks[] = {
        {"long track piece", scene::buildTrackPiece(s, "long", 80)},
        {"short track piece", scene::buildTrackPiece(s, "short", 40)},
        {"standing train", scene::buildStandingTrain(s, 1)},
        {"other standing train", scene::buildStandingTrain(s, 2)},
        {"moving train", scene::buildMovingTrain(s)},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.what);
        // Renderers without a far version are skipped below, so this count keeps the test from
        // passing when there was nothing to compare.
        int far = 0;
        for (MeshRenderer* r : l.root.getComponentsInChildren<MeshRenderer>(true)) {
            if (!r->farMesh) continue;
            ++far;
            EXPECT_GT(r->farDistance, 0);
            // The helper returns an empty string when the pair agrees. Comparing with "" puts its
            // description of the problem in the failure message.
            EXPECT_EQ(meshcheck::farVersionProblem(*r->mesh, *r->farMesh), "") << r->gameObject().name;
        }
        EXPECT_GT(far, 0) << "nothing has a far version";
    }
}

}  // namespace
