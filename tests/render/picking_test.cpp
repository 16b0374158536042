// The pointer's ray into the 3D view and what it meets: the nearest drawn
// mesh by its world bounds, under a given object only, active ones only.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Picking.h"

using namespace host;

namespace {

MeshPtr unitCube() {
    auto m = std::make_shared<Mesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) m->vertices.push_back({{x, y, z}});
    m->computeBounds();
    return m;
}

struct World {
    World() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        engine.input().screenSize = {1280, 720};
    }
    GameObject& box(const char* name, vec3 at, GameObject* parent = nullptr, vec3 scale = vec3(1)) {
        GameObject& o = engine.scene().createObject(name, parent);
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        o.addComponent<MeshRenderer>(unitCube());
        return o;
    }
    Engine engine;
};

} // namespace

TEST(Picking, TheViewportRayLeavesTheNearPlaneThroughThePoint) {
    World w;
    GameObject& o = w.engine.scene().createObject("cam");
    o.transform().setPosition({1, 2, 3});
    Camera& cam = o.addComponent<Camera>();
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam.orthographic = ortho;
        const Ray centre = viewportPointToRay(cam, {0.5f, 0.5f});
        EXPECT_NEAR(glm::distance(centre.direction, vec3(0, 0, 1)), 0, 1e-4f);
        EXPECT_NEAR(centre.origin.z, 3 + cam.nearClipPlane, 1e-3f);
        // A point of the view: the ray passes through what projects there.
        const vec3 target(2.5f, 1.2f, 13);
        const vec3 v = cam.worldToViewportPoint(target);
        const Ray r = viewportPointToRay(cam, {v.x, v.y});
        const float along = glm::dot(target - r.origin, r.direction);
        EXPECT_NEAR(glm::distance(r.origin + r.direction * along, target), 0, 1e-3f);
    }
}

TEST(Picking, TheNearestMeshUnderTheGivenObjectIsHit) {
    World w;
    GameObject& shelf = w.engine.scene().createObject("shelf");
    GameObject& near = w.box("near", {0, 0, 5}, &shelf);
    GameObject& far = w.box("far", {0, 0, 9}, &shelf);
    GameObject& outside = w.box("outside", {0, 0, 3});
    GameObject& wide = w.box("wide", {4, 0, 5}, &shelf, vec3(3, 1, 1));
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(pickRenderer(ahead, 100), &outside);
    EXPECT_EQ(pickRenderer(ahead, 100, &shelf), &near);
    near.setActive(false);
    EXPECT_EQ(pickRenderer(ahead, 100, &shelf), &far) << "inactive objects are not there";
    EXPECT_EQ(pickRenderer(ahead, 8, &shelf), nullptr) << "beyond the distance";
    // The scale counts: the 3-wide box reaches x = 2.6 but not 2.4.
    EXPECT_EQ(pickRenderer({{2.6f, 0, 0}, {0, 0, 1}}, 100, &shelf), &wide);
    EXPECT_EQ(pickRenderer({{2.4f, 0, 0}, {0, 0, 1}}, 100, &shelf), nullptr);
    // Starting inside a box hits it at once; a ray away from everything hits nothing.
    EXPECT_EQ(pickRenderer({{0, 0, 9}, {0, 0, 1}}, 100, &shelf), &far);
    EXPECT_EQ(pickRenderer({{0, 0, 0}, {0, 1, 0}}, 100), nullptr);
}
