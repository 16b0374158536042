#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Visibility.h"

using namespace host;

namespace {

// Each call makes a mesh of its own, and batching goes by the mesh pointer, so two triangles with
// equal contents still count as different meshes.
MeshPtr triangle() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}};
    m->indices = {0, 1, 2};
    m->computeBounds();
    return m;
}

struct View {
    View() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        GameObject& c = engine.scene().createObject("cam");
        c.addComponent<Camera>();
        // Must match the eye position that build() hands to the queue, or sorting and fading would
        // be measured from somewhere other than the camera.
        c.transform().setPosition({0, 0, -10});
    }
    MeshRenderer& add(const MeshPtr& m, vec4 color, vec3 at = vec3(0), TexturePtr tex = {}) {
        GameObject& o = engine.scene().createObject("thing");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>(m, color);
        r.texture = std::move(tex);
        return r;
    }
    const host::RenderQueue& build(const host::ShadowReach* shadow = nullptr) {
        // Visibility comes first, so that whatever was moved, hidden or added since the last build
        // counts in this one. The returned reference is to the one queue of the View, so a later
        // build changes what earlier references show.
        updateVisibility(engine.scene());
        queue.build(engine.scene(), {0, 0, -10}, shadow);
        return queue;
    }
    Engine engine;
    host::RenderQueue queue;
};

} // namespace

TEST(RenderQueueBatching, RenderersSharingMeshAndTextureShareOneBatchWhateverTheirColours) {
    View v;
    const MeshPtr coin = triangle(), rock = triangle();
    const auto palette = std::make_shared<Texture>(Texture{1, 1, {255, 0, 0, 255}});
    // Seven colours and twenty depths; both travel in the instance, so they do not split the
    // batch.
    for (int i = 0; i < 300; ++i) v.add(coin, {1, 0.8f, static_cast<float>(i % 7) / 7, 1}, {0, 0, static_cast<float>(i % 20)});
    for (int i = 0; i < 6; ++i) v.add(rock, {0.5f, 0.5f, 0.5f, 1}, vec3(0), palette);
    const auto& q = v.build();
    ASSERT_EQ(q.batches().size(), 2u);
    std::size_t total = 0;
    for (const auto& b : q.batches()) {
        EXPECT_FALSE(b.transparent);
        EXPECT_EQ(b.first, total);  // batches cover the instances in order
        total += b.count;
        EXPECT_EQ(b.count, b.mesh == coin ? 300u : 6u);
    }
    EXPECT_EQ(total, q.instances().size());
    EXPECT_TRUE(q.merged().indices.empty());
}

TEST(RenderQueueBatching, SmallOneOffMeshesMergeIntoOneWorldSpaceMesh) {
    View v;
    // A figure: a few joints, each its own mesh, and a textured one-off.
    const auto palette = std::make_shared<Texture>(Texture{1, 1, {255, 0, 0, 255}});
    v.add(triangle(), {1, 0, 0, 1}, {0, 0, 2});
    v.add(triangle(), {0, 1, 0, 1}, {0, 1, 2});
    v.add(triangle(), {0, 0, 1, 1}, {0, 2, 2});
    v.add(triangle(), vec4(1), {1, 0, 2}, palette);
    // One mesh shared by more renderers than a merge takes stays instanced.
    const MeshPtr coin = triangle();
    for (std::size_t i = 0; i <= host::RenderQueue::kMergeMaxInstances; ++i) v.add(coin, vec4(1), {0, 0, 3});
    const auto& q = v.build();
    ASSERT_EQ(q.batches().size(), 2u);
    for (const auto& b : q.batches()) EXPECT_TRUE(b.mesh == coin || b.texture == palette);
    const Mesh& m = q.merged();
    ASSERT_EQ(m.vertices.size(), 9u);
    ASSERT_EQ(m.indices.size(), 9u);
    // World positions, renderer colours, indices into the merged vertices.
    std::set<float> heights;
    for (std::size_t i = 0; i < 9; ++i) {
        const Vertex& vx = m.vertices[m.indices[i]];
        EXPECT_FLOAT_EQ(vx.position.z, 2);
        if (vx.position.x == 0 && vx.position.y == std::floor(vx.position.y)) heights.insert(vx.position.y);
        EXPECT_FLOAT_EQ(vx.color.x + vx.color.y + vx.color.z, 1);
    }
    EXPECT_EQ(heights, (std::set<float>{0, 1, 2, 3}));
    const host::Instance& identity = q.instances().at(q.mergedInstance());
    EXPECT_EQ(identity.model, mat4(1));
    EXPECT_EQ(identity.color, vec4(1));
}
// Opaque pieces drawn before what they hide are shaded once; the ground under
// the view has its centre nearest the eye, yet everything on it comes first.
TEST(RenderQueueBatching, WhatStandsOnAWideGroundIsDrawnBeforeTheGround) {
    View v;
    const MeshPtr ground = triangle(), platform = triangle(), figure = triangle(), tile = triangle(), coin = triangle();
    MeshRenderer& g = v.add(ground, {1, 0, 0, 1}, {-100, -100, -8});
    g.transform().setLocalScale(vec3(200));
    MeshRenderer& p = v.add(platform, {0, 1, 0, 1}, {-5, -1, 0});
    p.transform().setLocalScale(vec3(10));
    v.add(figure, {0, 0, 1, 1}, {0, 0, 3});
    // Instanced: wide tiles near the eye and coins a little farther off.
    for (int i = 0; i < 6; ++i) v.add(tile, vec4(1), {-30.0f + 10 * i, -20, -9}).transform().setLocalScale(vec3(40));
    for (int i = 0; i < 6; ++i) v.add(coin, vec4(1), {0, 0, 5.0f + i});
    const auto& q = v.build();

    ASSERT_EQ(q.batches().size(), 2u);
    EXPECT_EQ(q.batches()[0].mesh, coin);
    EXPECT_EQ(q.batches()[1].mesh, tile);
    // The merged pieces by the colour each brought: figure, platform, ground.
    const auto& m = q.merged();
    ASSERT_EQ(m.indices.size(), 9u);
    const vec4 order[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(m.vertices[m.indices[k * 3]].color, order[k]) << "piece " << k;
}

TEST(RenderQueueBatching, SeeThroughRenderersComeLastFarthestFirst) {
    View v;
    const MeshPtr glass = triangle(), wall = triangle();
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 2});
    v.add(wall, vec4(1));
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 8});
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 6});
    v.add(wall, {1, 1, 1, 0.5f}, {0, 0, 4});
    const auto& q = v.build();
    // The opaque wall is merged; the see-through ones follow in three batches:
    // z 8 and 6 share one, the wall at 4 comes between them and z 2.
    EXPECT_EQ(q.merged().vertices.size(), 3u);
    ASSERT_EQ(q.batches().size(), 3u);
    for (const auto& b : q.batches()) EXPECT_TRUE(b.transparent);
    EXPECT_EQ(q.batches()[0].mesh, glass);
    EXPECT_EQ(q.batches()[0].count, 2u);
    EXPECT_FLOAT_EQ(q.instances()[q.batches()[0].first].model[3].z, 8);
    EXPECT_EQ(q.batches()[1].mesh, wall);
    EXPECT_EQ(q.batches()[2].mesh, glass);
    EXPECT_FLOAT_EQ(q.instances()[q.batches()[2].first].model[3].z, 2);
}

TEST(RenderQueueBatching, AMeshWithSeeThroughVerticesIsBlendedUnderAnOpaqueColour) {
    View v;
    auto flash = std::make_shared<Mesh>(*triangle());
    // One see-through vertex is enough to keep the whole mesh out of the merge.
    flash->vertices[1].color.w = 0.35f;
    flash->computeBounds();
    v.add(flash, vec4(1));
    v.add(triangle(), vec4(1));
    const auto& q = v.build();
    EXPECT_EQ(q.merged().vertices.size(), 3u) << "the opaque one alone is merged";
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_TRUE(q.batches()[0].transparent);
    EXPECT_EQ(q.batches()[0].mesh, flash);
}

// The eye is at (0, 0, -10); the triangle spans x and y from 0 to 1.
TEST(RenderQueueBatching, PropsThatFadeNearTheCameraGrowSeeThroughAsTheEyeComesClose) {
    struct Case {
        const char* what;
        float fade;
        vec3 at;
        bool seeThrough;
        float minAlpha, maxAlpha;
    };
    const Case cases[] = {
        {"far off", 3, {0, 0, -5}, false, 1, 1},
        {"no fade asked", 0, {0, 0, -8.5f}, false, 1, 1},
        {"close by", 3, {0, 0, -8.5f}, true, 0.3f, 0.5f},  // 1.5 units: half the reach
        {"at the eye", 3, {-0.5f, -0.5f, -10}, true, 0.15f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View v;
        v.add(triangle(), vec4(1), c.at).fadeNearCamera = c.fade;
        const auto& q = v.build();
        // An opaque one-off goes into the merged mesh, a faded one into a blended batch, so where
        // it ends up tells whether it faded.
        if (!c.seeThrough) {
            EXPECT_EQ(q.merged().vertices.size(), 3u) << "drawn opaque";
            continue;
        }
        ASSERT_EQ(q.batches().size(), 1u);
        EXPECT_TRUE(q.batches()[0].transparent);
        // The fade shows in the instance's alpha. At a distance of 0 it stops at 0.15 instead of
        // reaching 0, so the prop stays faintly visible.
        const float alpha = q.instances()[q.batches()[0].first].color.w;
        EXPECT_GE(alpha, c.minAlpha - 1e-4f);
        EXPECT_LE(alpha, c.maxAlpha + 1e-4f);
    }
}

TEST(RenderQueueBatching, OnlyWhatTheCameraSeesIsDrawn) {
    View v;
    const MeshPtr m = triangle();
    v.add(m, vec4(1));
    v.add(m, vec4(1), {0, 0, -30});          // behind the camera
    v.add(m, {1, 1, 1, 0});                  // fully transparent
    v.add(m, vec4(1)).setEnabled(false);
    v.add(m, vec4(1)).gameObject().setActive(false);
    v.add(nullptr, vec4(1));
    const auto& q = v.build();
    // One renderer of the six is left, and being alone it is merged: no batch, 3 vertices. The one
    // without a mesh must be skipped, not followed.
    EXPECT_TRUE(q.batches().empty());
    EXPECT_EQ(q.merged().vertices.size(), 3u);
}

TEST(RenderQueueBatching, NormalsStayPerpendicularUnderNonUniformScale) {
    // A slanted triangle whose vertex normals are its face normal.
    auto slanted = std::make_shared<Mesh>();
    // The normal is (0, 1, -1) before normalizing. Scaled by (4, 1, 0.5) like a position it would
    // become (0, 1, -0.5), no longer square to the edge (0, 1, 0.5); dividing by the scale gives
    // (0, 1, -2), which is.
    const vec3 a{0, 0, 0}, b{0, 1, 1}, c{1, 0, 0}, n = glm::normalize(glm::cross(b - a, c - a));
    slanted->vertices = {{a, n}, {b, n}, {c, n}};
    slanted->indices = {0, 1, 2};
    slanted->computeBounds();
    const auto palette = std::make_shared<Texture>(Texture{1, 1, {255, 0, 0, 255}});
    View v;
    for (TexturePtr tex : {TexturePtr{}, TexturePtr(palette)}) {  // merged, then instanced
        MeshRenderer& r = v.add(slanted, vec4(1), {0, 0, 1}, tex);
        r.transform().setLocalScale({4, 1, 0.5f});
        r.transform().setEulerAngles({10, 20, 30});
    }
    const auto& q = v.build();
    ASSERT_EQ(q.batches().size(), 1u);
    const mat4 model = q.instances()[q.batches()[0].first].model;
    const vec3 wa = vec3(model * vec4(a, 1)), wb = vec3(model * vec4(b, 1)), wc = vec3(model * vec4(c, 1));
    const vec3 face = glm::normalize(glm::cross(wb - wa, wc - wa));
    const auto& i = q.instances()[q.batches()[0].first];
    const vec3 instanced = glm::normalize(glm::mat3(i.normal0, i.normal1, i.normal2) * n);
    EXPECT_NEAR(glm::dot(instanced, face), 1, 1e-5f);
    ASSERT_EQ(q.merged().vertices.size(), 3u);
    EXPECT_NEAR(glm::dot(q.merged().vertices[0].normal, face), 1, 1e-5f);
}

TEST(RenderQueueBatching, OnlyCastersOverTheShadowMapsSquareAreDrawnIntoIt) {
    View v;
    const MeshPtr figure = triangle(), prop = triangle(), train = triangle();
    // The map's square: x and y from -5 to -1 (centre -3, half side 2).
    host::ShadowReach reach{glm::scale(mat4(1), vec3(0.5f)) * glm::translate(mat4(1), vec3(3, 0, 0)), 2};
    v.add(figure, vec4(1), {-3, 0, 2}).castShadows = true;
    v.add(figure, vec4(1), {3, 0, 2}).castShadows = true;
    v.add(prop, vec4(1), {-3, 1, 2});
    for (int i = 0; i < 6; ++i) v.add(train, vec4(1), {i % 2 ? -3.0f : 3.0f, 0, 3 + i * 0.1f}).castShadows = true;

    const auto& without = v.build();
    EXPECT_EQ(without.merged().vertices.size(), 9u);  // figures and prop are drawn merged
    EXPECT_TRUE(without.mergedCasterIndices().empty()) << "no shadow map, no casters";
    EXPECT_TRUE(without.casterBatches().empty());

    const auto& q = v.build(&reach);
    EXPECT_EQ(q.merged().vertices.size(), 9u);
    ASSERT_EQ(q.mergedCasterIndices().size(), 3u) << "only the figure over the square casts";
    // The casters' vertices come first: the shadow pass reads one stretch.
    for (std::uint32_t i : q.mergedCasterIndices()) EXPECT_LT(i, 3u);
    for (std::uint32_t i : q.mergedCasterIndices()) EXPECT_LT(q.merged().vertices.at(i).position.x, -1);
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_TRUE(q.batches()[0].castsShadow);
    EXPECT_EQ(q.batches()[0].count, 6u) << "the camera still sees all six";
    ASSERT_EQ(q.casterBatches().size(), 1u);
    EXPECT_EQ(q.casterBatches()[0].count, 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(q.casterInstances()[q.casterBatches()[0].first + i].model[3].x, -3);
    // The casters' indices go up with the vertices: a change in who casts
    // alone is a change of what was uploaded.
    v.build(&reach);
    EXPECT_TRUE(v.queue.mergedUnchanged());
    v.build();
    EXPECT_FALSE(v.queue.mergedUnchanged());
}

// The merged mesh is made from what was moved into the world last time for
// pieces that stayed put; what moved or changed colour is moved anew.
TEST(RenderQueueBatching, TheMergedMeshFollowsEveryMoveAndSaysWhenNothingChanged) {
    View v;
    const MeshPtr a = triangle(), b = triangle();
    MeshRenderer& ra = v.add(a, vec4(1), {0, 0, 2});
    MeshRenderer& rb = v.add(b, vec4(1), {1, 0, 2});
    // Adding ten times the green part makes a colour change show up as well as a move, and a
    // multiset leaves vertex order out of it.
    auto positions = [&] {
        std::multiset<float> xs;
        for (const Vertex& p : v.queue.merged().vertices) xs.insert(p.position.x + 10 * p.color.y);
        return xs;
    };
    v.build();
    v.build();
    EXPECT_TRUE(v.queue.mergedUnchanged());
    const auto still = positions();
    EXPECT_EQ(still.size(), 6u);

    // The changes pile up on one View; after the last, just the 3 vertices of a are left.
    const struct { const char* what; std::function<void()> change; } cases[] = {
        {"a move", [&] { ra.transform().setPosition({0.5f, 0, 2}); }},
        {"a colour", [&] { rb.color = vec4(1, 0.5f, 1, 1); }},
        {"one hidden", [&] { rb.gameObject().setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = positions();
        c.change();
        v.build();
        EXPECT_FALSE(v.queue.mergedUnchanged());
        EXPECT_NE(positions(), before);
        const auto after = positions();
        v.build();
        EXPECT_TRUE(v.queue.mergedUnchanged());
        EXPECT_EQ(positions(), after) << "copied as it was";
    }
    EXPECT_EQ(positions().size(), 3u);
}

// A stretch of track seen from its near end: what decides is how near the eye
// is to the near version's box, not to its centre.
TEST(RenderQueueBatching, AFarMeshIsDrawnOnlyWhileTheEyeIsFarFromTheNearMeshsBox) {
    auto slab = [] {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{{-1, 0, 0}}, {{-1, 0, 40}}, {{1, 0, 0}}, {{1, 0.5f, 40}}};
        m->indices = {0, 1, 2, 2, 1, 3};
        m->computeBounds();
        return MeshPtr(m);
    };
    const MeshPtr lane = slab(), alone = triangle(), instanced = slab(), plain = triangle();
    View v;
    // One alone is merged; five sharing a mesh are instanced.
    MeshRenderer& one = v.add(lane, {1, 0, 0, 1});
    one.farMesh = alone;
    one.farDistance = 20;
    for (int i = 0; i < 5; ++i) {
        MeshRenderer& r = v.add(instanced, vec4(1));
        r.farMesh = plain;
        r.farDistance = 20;
    }
    auto build = [&](vec3 eye) {
        updateVisibility(v.engine.scene());
        v.queue.build(v.engine.scene(), eye);
    };
    const struct { const char* what; vec3 eye; bool far; } cases[] = {
        {"before its near end", {0, 3, -8}, false},
        {"its centre far, its near end near", {0, 3, -19}, false},
        {"beyond the distance from its near end", {0, 3, -21}, true},
        {"high over its middle", {0, 21, 20}, true},
        {"just under the distance over it", {0, 19.5f, 20}, false},
        {"beside its far end", {-19, 0, 45}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.eye);
        ASSERT_EQ(v.queue.batches().size(), 1u);
        EXPECT_EQ(v.queue.batches()[0].mesh, c.far ? plain : instanced);
        EXPECT_EQ(v.queue.batches()[0].count, 5u);
        EXPECT_EQ(v.queue.merged().vertices.size(), c.far ? 3u : 4u);
        // The merged mesh holds another piece after a switch: uploaded again.
        build(c.eye);
        EXPECT_TRUE(v.queue.mergedUnchanged());
        build(c.far ? vec3(0, 3, -8) : vec3(0, 3, -30));
        EXPECT_FALSE(v.queue.mergedUnchanged());
    }
}

// The shadow map's texels are too coarse for detail: a caster casts its far
// version even while it is drawn in full, from vertices after the drawn ones.
TEST(RenderQueueBatching, ACasterCastsItsFarMeshWhileDrawnInFull) {
    auto square = [] {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}, {{1, 1, 0}}};
        m->indices = {0, 1, 2, 2, 1, 3};
        m->computeBounds();
        return MeshPtr(m);
    };
    const MeshPtr figure = square(), plainFigure = triangle(), car = square(), plainCar = triangle();
    View v;
    // The map's square covers all of them.
    const host::ShadowReach reach{glm::scale(mat4(1), vec3(0.01f)), 100};
    MeshRenderer& one = v.add(figure, vec4(1), {0, 0, 2});
    one.castShadows = true;
    one.farMesh = plainFigure;
    one.farDistance = 50;
    for (int i = 0; i < 5; ++i) {
        MeshRenderer& r = v.add(car, vec4(1), {2, 0, 2.0f + i});
        r.castShadows = true;
        r.farMesh = plainCar;
        r.farDistance = 50;
    }
    const auto& q = v.build(&reach);
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].mesh, car) << "drawn in full";
    ASSERT_EQ(q.casterBatches().size(), 1u);
    EXPECT_EQ(q.casterBatches()[0].mesh, plainCar);
    EXPECT_EQ(q.casterBatches()[0].count, 5u);
    // Drawn: the square's four corners; cast: the triangle's three, after them.
    ASSERT_EQ(q.merged().indices.size(), 6u);
    for (std::uint32_t i : q.merged().indices) EXPECT_LT(i, 4u);
    ASSERT_EQ(q.merged().vertices.size(), 7u);
    ASSERT_EQ(q.mergedCasterIndices().size(), 3u);
    for (std::uint32_t i : q.mergedCasterIndices()) EXPECT_GE(i, 4u);
    v.build(&reach);
    EXPECT_TRUE(v.queue.mergedUnchanged()) << "both pieces copied as they were";
    one.transform().setPosition({0, 1, 2});
    v.build(&reach);
    EXPECT_FALSE(v.queue.mergedUnchanged());
    EXPECT_FLOAT_EQ(v.queue.merged().vertices.at(v.queue.mergedCasterIndices()[0]).position.y, 1) << "the cast version moved too";
}
