/*
 * Fills small scenes with renderers, builds the render queue from them and checks the batches and
 * instances it makes, all without a GL context. Each test adds its objects through View and then
 * calls build, which works out visibility before the queue goes through the scene. A batch is a
 * range of the instance list, given by first and count, whose members share mesh and texture.
 * Opaque batches come first and see-through ones follow from far to near.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backends/RenderQueue.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Visibility.h"

using namespace host;

namespace {

// Each call makes a new mesh, so two results count as different meshes although their shape is the
// same. The bounds are computed last because they depend on the vertices.
MeshPtr triangle() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 0, 0}}};
    m->indices = {0, 1, 2};
    m->computeBounds();
    return m;
}

// The camera stands at z = -10 and looks towards positive z. build passes the same position to the
// queue, so the two have to be changed together.
struct View {
    View() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        GameObject& c = engine.scene().createObject("cam");
        c.addComponent<Camera>();
        c.transform().setPosition({0, 0, -10});
    }
    MeshRenderer& add(const MeshPtr& m, vec4 color, vec3 at = vec3(0), TexturePtr tex = {}) {
        GameObject& o = engine.scene().createObject("thing");
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>(m, color);
        r.texture = std::move(tex);
        return r;
    }
    // Objects may be changed after add, for instance disabled, as long as this is done before
    // build. The result refers to a member, so it lives only as long as the View and changes with
    // the next build.
    const backends::RenderQueue& build() {
        updateVisibility(engine.scene());
        queue.build(engine.scene(), {0, 0, -10});
        return queue;
    }
    Engine engine;
    backends::RenderQueue queue;
};

} // namespace

TEST(RenderQueueBatching, RenderersSharingMeshAndTextureShareOneBatchWhateverTheirColours) {
    View v;
    const MeshPtr coin = triangle(), rock = triangle();
    const auto palette = std::make_shared<Texture>(Texture{1, 1, {255, 0, 0, 255}});
    // The 7 colours and 20 depths must not split the coins. Together with one rock without a
    // texture and one with it, that makes three batches.
    for (int i = 0; i < 300; ++i) v.add(coin, {1, 0.8f, static_cast<float>(i % 7) / 7, 1}, {0, 0, static_cast<float>(i % 20)});
    v.add(rock, {0.5f, 0.5f, 0.5f, 1});
    v.add(rock, {0.5f, 0.5f, 0.5f, 1}, vec3(0), palette);
    const auto& q = v.build();
    ASSERT_EQ(q.batches().size(), 3u);
    std::size_t total = 0;
    for (const auto& b : q.batches()) {
        EXPECT_FALSE(b.transparent);
        // Comparing first with the running total rules out both gaps and overlaps between batches.
        EXPECT_EQ(b.first, total);  // batches cover the instances in order
        total += b.count;
        if (b.mesh == coin) { EXPECT_EQ(b.count, 300u); }
    }
    EXPECT_EQ(total, q.instances().size());
}

TEST(RenderQueueBatching, SeeThroughRenderersComeLastFarthestFirst) {
    View v;
    const MeshPtr glass = triangle(), wall = triangle();
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 2});
    v.add(wall, vec4(1));
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 8});
    v.add(glass, {1, 1, 1, 0.5f}, {0, 0, 6});
    // The same mesh is opaque with alpha 1 above and see-through with 0.5 here: the colour
    // decides, not the mesh.
    v.add(wall, {1, 1, 1, 0.5f}, {0, 0, 4});
    const auto& q = v.build();
    // From the camera the see-through objects are 18, 16, 14 and 12 away. Only neighbours in that
    // order can share a batch, which gives glass, wall, glass after the one opaque wall.
    ASSERT_EQ(q.batches().size(), 4u);
    EXPECT_FALSE(q.batches()[0].transparent);
    // z 8 and 6 share a batch; the wall at 4 comes between them and z 2.
    EXPECT_EQ(q.batches()[1].mesh, glass);
    EXPECT_EQ(q.batches()[1].count, 2u);
    // Column 3 of a glm matrix is the translation, so this reads the z of the first instance in
    // the batch.
    EXPECT_FLOAT_EQ(q.instances()[q.batches()[1].first].model[3].z, 8);
    EXPECT_EQ(q.batches()[2].mesh, wall);
    EXPECT_EQ(q.batches()[3].mesh, glass);
    EXPECT_FLOAT_EQ(q.instances()[q.batches()[3].first].model[3].z, 2);
}

TEST(RenderQueueBatching, OnlyWhatTheCameraSeesIsDrawn) {
    View v;
    const MeshPtr m = triangle();
    v.add(m, vec4(1));
    v.add(m, vec4(1), {0, 0, -30});          // behind the camera
    v.add(m, {1, 1, 1, 0});                  // fully transparent
    v.add(m, vec4(1)).setEnabled(false);
    v.add(m, vec4(1)).gameObject().setActive(false);
    // A renderer without a mesh has to be skipped rather than dereferenced.
    v.add(nullptr, vec4(1));
    const auto& q = v.build();
    ASSERT_EQ(q.batches().size(), 1u);
    EXPECT_EQ(q.batches()[0].count, 1u);
}

TEST(RenderQueueBatching, NormalsStayPerpendicularUnderNonUniformScale) {
    View v;
    MeshRenderer& r = v.add(triangle(), vec4(1), {0, 0, 1});
    r.transform().setLocalScale({4, 1, 1});
    r.transform().setEulerAngles({0, 0, 30});
    const auto& q = v.build();
    ASSERT_EQ(q.instances().size(), 1u);
    const auto& i = q.instances()[0];
    const glm::mat3 normalMatrix(i.normal0, i.normal1, i.normal2);
    // A surface direction and a normal of a slanted face of the unscaled mesh.
    const vec3 along = glm::normalize(vec3(1, -1, 0)), normal = glm::normalize(vec3(1, 1, 0));
    // Scaling x by 4 turns (1, -1) into (4, -1). Treating the normal (1, 1) the same way gives (4,
    // 1) and a dot product of 15, while the inverse transpose gives (1/4, 1) and 1 - 1 = 0. The
    // rotation does not alter the angle. Only the direction is tested, not the normal's length.
    EXPECT_NEAR(glm::dot(glm::mat3(i.model) * along, normalMatrix * normal), 0, 1e-5f);
}
