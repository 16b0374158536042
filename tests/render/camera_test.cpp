/*
 * Checks what the camera does with world points and with the objects in front of it. Each test
 * builds a World, an engine with one loaded scene and a 1280 by 720 screen, and adds cameras to
 * it. The projection tests ask a camera directly and need no frame; the visibility test runs whole
 * frames, because it is there that things coming into or going out of view are noticed.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

using namespace host;

namespace {

struct World {
    World() {
        // Registering comes first, as the scene is loaded by its name.
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        engine.input().screenSize = {1280, 720};
    }
    Camera& camera(const vec3& at) {
        GameObject& o = engine.scene().createObject("cam");
        o.tag = "MainCamera";
        o.transform().setPosition(at);
        return o.addComponent<Camera>();
    }
    Engine engine;
};

MeshPtr unitCube() {
    auto m = std::make_shared<Mesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) m->vertices.push_back({{x, y, z}});
    // The bounds come from the vertices, so this has to follow the last push.
    m->computeBounds();
    return m;
}

// Counts the visibility hooks its object receives.
struct Watcher : Component {
    int seen = 0, lost = 0;
    void onBecameVisible() override { ++seen; }
    void onBecameInvisible() override { ++lost; }
};

} // namespace

TEST(CameraProjection, WorldPointsLandOnTheViewportAsTheWorldAxesSay) {
    World w;
    Camera& cam = w.camera({0, 0, 0});
    // With 90 degrees and aspect 1 the view reaches as far sideways as the point is away: at z =
    // 10 the edges are at x and y of -10 and 10. So y = -5 lands at 0.5 - 5 / 20 = 0.25.
    cam.fieldOfView = 90;
    cam.aspectOverride = 1;
    struct Case { vec3 world; vec3 viewport; };
    for (Case c : {Case{{0, 0, 10}, {0.5f, 0.5f, 10}},       // straight ahead: centre, 10 units away
                   Case{{10, 0, 10}, {1, 0.5f, 10}},         // +x is to the right (90 degrees: edge at 45)
                   Case{{0, -5, 10}, {0.5f, 0.25f, 10}},     // below: lower half
                   Case{{0, 0, -4}, {0.5f, 0.5f, -4}}}) {    // behind: negative distance
        const vec3 v = cam.worldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
    }
    // Turned to face +x (yaw +90), a point on +x is dead ahead.
    cam.transform().setEulerAngles({0, 90, 0});
    const vec3 v = cam.worldToViewportPoint({7, 0, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 7, 1e-4f);
}

TEST(CameraProjection, OrthographicKeepsSizeWithDistanceAndAspectFollowsTheScreen) {
    World w;
    Camera& cam = w.camera({0, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 2;  // 4 units tall
    // One unit up in a 4-unit view is 0.5 + 1 / 4 = 0.75, at distance 5 and at 50 alike.
    EXPECT_NEAR(cam.worldToViewportPoint({0, 1, 5}).y, 0.75f, 1e-4f);
    EXPECT_NEAR(cam.worldToViewportPoint({0, 1, 50}).y, 0.75f, 1e-4f);
    w.engine.input().screenSize = {800, 400};  // 2:1, so 8 units wide
    // 0.5 + 2 / 8 = 0.75; the screen changed after the camera was made, so the aspect has to be
    // read at projection time.
    EXPECT_NEAR(cam.worldToViewportPoint({2, 0, 5}).x, 0.75f, 1e-4f);
}

TEST(CameraMain, PrefersTheTaggedActiveCamera) {
    World w;
    GameObject& plain = w.engine.scene().createObject("plain");
    Camera& first = plain.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = w.camera({0, 0, 0});
    EXPECT_EQ(Camera::main(), &tagged);
    // An inactive object or a disabled camera does not count, tag or no tag, and with none left
    // the result is null.
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Visibility, FarClipLayerCullDistancesAndViewVolumeDecideWhatIsDrawn) {
    World w;
    Camera& cam = w.camera({0, 0, 0});
    cam.farClipPlane = 100;
    cam.layerCullDistances[10] = 15;
    struct Case { const char* name; vec3 at; int layer; bool visible; };
    const Case cases[] = {
        {"near", {0, 0, 10}, 0, true},
        {"beyond far clip", {0, 0, 120}, 0, false},
        {"layer 10 inside its distance", {0, 0, 14}, 10, true},
        {"layer 10 beyond its distance", {0, 0, 30}, 10, false},
        {"layer 0 keeps the far clip", {0, 0, 90}, 0, true},
        {"behind the camera", {0, 0, -10}, 0, false},
        {"off to the side", {200, 0, 10}, 0, false},
    };
    std::vector<Watcher*> watchers;
    for (const Case& c : cases) {
        GameObject& o = w.engine.scene().createObject(c.name);
        o.layer = c.layer;
        o.transform().setPosition(c.at);
        o.addComponent<MeshRenderer>(unitCube());
        // The pointers are kept while more objects are added, so a component must not move once
        // created.
        watchers.push_back(&o.addComponent<Watcher>());
    }
    w.engine.frame(1.0 / 60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(watchers[i]->seen, cases[i].visible ? 1 : 0) << cases[i].name;
        EXPECT_EQ(watchers[i]->gameObject().getComponent<MeshRenderer>()->isVisible(), cases[i].visible) << cases[i].name;
    }

    // Events come on changes only: moving out once, hiding once.
    Watcher& near = *watchers[0];
    w.engine.frame(1.0 / 60);
    EXPECT_EQ(near.seen, 1);
    // Past the far clip at 100.
    near.transform().setPosition({0, 0, 300});
    w.engine.frame(1.0 / 60);
    EXPECT_EQ(near.lost, 1);
    near.transform().setPosition({0, 0, 5});
    w.engine.frame(1.0 / 60);
    EXPECT_EQ(near.seen, 2);
    near.gameObject().setActive(false);
    // Deactivating tells the hook at once, before the next frame, and that frame must not tell it
    // again.
    EXPECT_EQ(near.lost, 2);
    w.engine.frame(1.0 / 60);
    EXPECT_EQ(near.lost, 2);
}
