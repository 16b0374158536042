// Runs the real window and renderers on a display (a private Xvfb when none is
// set) over a small fixture scene, and looks at what comes out.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "TestDisplay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backends/Png.h"
#include "platform/backends/WindowApp.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UISystem.h"

using namespace host;

namespace {

// A box with outward faces wound as the renderer expects.
MeshPtr boxMesh() {
    auto m = std::make_shared<Mesh>();
    const vec3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                              {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                              {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    for (const auto& f : faces) {
        const vec3 n = f[0] * 0.5f, u = f[1] * 0.5f, v = f[2] * 0.5f;
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (const vec3& p : {n - u - v, n + u - v, n + u + v, n - u + v}) m->vertices.push_back({p, f[0], vec2(0), vec4(1)});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
    m->computeBounds();
    return m;
}

void placeBox(Scene& s, const MeshPtr& mesh, const char* name, vec3 at, vec3 size, vec4 color, vec3 euler = vec3(0)) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(mesh, color);
}

/// A stretch of ground with lanes of coins, a few obstacles, a see-through
/// block and a little UI.
void buildFixture(Scene& s, int coins) {
    const MeshPtr box = boxMesh(), coin = boxMesh();
    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 4.5f, -7});
    cam.transform().lookAt({0, 1, 14});
    cam.addComponent<Camera>().farClipPlane = 250;
    s.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
    auto& look = s.createObject("Look").addComponent<RenderSettings>();
    look.fogStart = 30;
    look.fogEnd = 140;

    placeBox(s, box, "ground", {0, -0.1f, 120}, {9, 0.2f, 260}, {0.45f, 0.42f, 0.38f, 1});
    for (float x : {-2.5f, 0.0f, 2.5f}) placeBox(s, box, "rail", {x, 0.05f, 120}, {0.15f, 0.1f, 260}, {0.6f, 0.62f, 0.65f, 1});
    placeBox(s, box, "barrier", {-2.5f, 0.6f, 12}, {2, 1.2f, 0.3f}, {0.8f, 0.08f, 0.05f, 1});
    placeBox(s, box, "train", {2.5f, 1.6f, 30}, {2.2f, 3.2f, 14}, {0.05f, 0.2f, 0.7f, 1});
    placeBox(s, box, "glass", {0, 1, 8}, {1.5f, 2, 0.2f}, {0.4f, 0.9f, 1, 0.4f});
    for (int i = 0; i < coins; ++i) {
        const float x = (i % 3 - 1) * 2.5f, z = 4 + static_cast<float>(i / 3) * 1.6f;
        placeBox(s, coin, "coin", {x, 0.8f, z}, {0.6f, 0.6f, 0.12f}, {1, 0.65f, 0.05f, 1}, {0, 0, 45});
    }

    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>().stretch();
    auto element = [&](const char* name, vec2 anchor, vec2 size, vec2 pos) -> GameObject& {
        GameObject& o = s.createObject(name, &canvas);
        o.addComponent<ui::RectTransform>().place(anchor, size, pos);
        return o;
    };
    GameObject& panel = element("score", {0, 1}, {260, 70}, {150, -50});
    panel.addComponent<ui::Panel>(vec4(0, 0, 0, 0.45f), 12);
    GameObject& label = s.createObject("label", &panel);
    label.addComponent<ui::RectTransform>().stretch(8);
    label.addComponent<ui::Text>("SCORE 004210", 40.0f, vec4(1), ui::Alignment::MiddleCenter);
    auto& ring = element("timer", {1, 1}, {80, 80}, {-70, -60}).addComponent<ui::Image>(vec4(0.2f, 0.8f, 0.3f, 0.9f), ui::ImageShape::Ellipse);
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.setFillAmount(0.7f);
    auto& bar = element("meter", {0.5f, 0}, {400, 24}, {0, 40}).addComponent<ui::Slider>();
    bar.setValue(0.6f);
    element("play", {0.5f, 0.5f}, {200, 60}, {0, -120}).addComponent<ui::Button>(vec4(1, 0.55f, 0.1f, 1), ui::Event<>{});
}

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::set<std::uint32_t> colours() const {
        std::set<std::uint32_t> c;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) c.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return c;
    }
};

Shot load(const std::string& path) {
    Shot s;
    int n = 0;
    if (unsigned char* p = stbi_load(path.c_str(), &s.width, &s.height, &n, 3)) {
        s.rgb.assign(p, p + static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 3);
        stbi_image_free(p);
    }
    return s;
}

struct FixtureRun {
    int rc = -1;
    host::RunStats stats;
    Shot shot;
};

FixtureRun runScene(const std::function<void(Scene&)>& build, const std::string& shotName) {
    Engine engine;
    engine.registerScene("fixture", build);
    engine.loadScene("fixture");
    backends::WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.after = 0.2;
    // Other checkouts may run these tests at the same time: a file name of our own.
    o.screenshot = (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + shotName)).string();
    FixtureRun r;
    r.rc = backends::runWindow(engine, o, r.stats);
    r.shot = load(o.screenshot);
    std::filesystem::remove(o.screenshot);
    return r;
}

FixtureRun runFixture(int coins, const std::string& shotName) {
    return runScene([coins](Scene& s) { buildFixture(s, coins); }, shotName);
}

class WindowRun : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    }
};

} // namespace

TEST_F(WindowRun, ScreenshotHasTheWindowSizeAndShowsTheScene) {
    const FixtureRun r = runFixture(30, "window_fixture.png");
    ASSERT_EQ(r.rc, 0);
    ASSERT_EQ(r.shot.width, 640);
    ASSERT_EQ(r.shot.height, 360);
    // Sky, ground, lit faces, fog and UI: far from one flat colour.
    EXPECT_GT(r.shot.colours().size(), 200u);
    EXPECT_FALSE(r.stats.renderer.empty());
    EXPECT_GE(r.stats.frameMs.size(), 2u);
}

TEST_F(WindowRun, DrawCallsDoNotGrowWithTheNumberOfCoins) {
    const FixtureRun few = runFixture(9, "window_few_coins.png");
    const FixtureRun many = runFixture(300, "window_many_coins.png");
    ASSERT_EQ(few.rc, 0);
    ASSERT_EQ(many.rc, 0);
    ASSERT_FALSE(few.stats.drawCalls.empty());
    ASSERT_FALSE(many.stats.drawCalls.empty());
    EXPECT_EQ(few.stats.drawCalls.back(), many.stats.drawCalls.back());
    EXPECT_LT(many.stats.drawCalls.back(), 20);
}

TEST_F(WindowRun, NearerSurfacesHideFartherOnesWhateverTheDrawOrderAndProjection) {
    // Batches are drawn in an order of their own; try both meshes on both boxes.
    for (bool orthographic : {false, true})
        for (bool swap : {false, true}) {
            const FixtureRun r = runScene([=](Scene& s) {
                MeshPtr a = boxMesh(), b = boxMesh();
                if (swap) std::swap(a, b);
                GameObject& cam = s.createObject("cam");
                auto& c = cam.addComponent<Camera>();
                c.orthographic = orthographic;
                c.orthographicSize = 3;
                s.createObject("look").addComponent<RenderSettings>().fog = false;
                placeBox(s, a, "near", {0, 0, 5}, vec3(1), {1, 0, 0, 1});
                placeBox(s, b, "far", {0, 0, 10}, vec3(4), {0, 0, 1, 1});
            }, "window_depth.png");
            ASSERT_EQ(r.rc, 0);
            ASSERT_EQ(r.shot.width, 640);
            const std::size_t centre = (static_cast<std::size_t>(r.shot.height / 2) * 640 + 320) * 3;
            const std::size_t side = (static_cast<std::size_t>(r.shot.height / 2) * 640 + 320 + 45) * 3;
            SCOPED_TRACE(testing::Message() << "orthographic " << orthographic << ", swap " << swap);
            EXPECT_GT(r.shot.rgb[centre], 100);     // red: the near box
            EXPECT_LT(r.shot.rgb[centre + 2], 50);  // no blue from the far one
            // Just beside the small box (about 30 pixels wide each way in both
            // projections) the big blue one shows, not the pale sky.
            EXPECT_GT(r.shot.rgb[side + 2], 100);
            EXPECT_LT(r.shot.rgb[side], 50);
        }
}

// A lookup outside the shadow map's square clamps to the map's edge: a caster
// drawn into the edge texels would stretch its shadow across everything beyond.
// Seen from above, a wall that crosses the whole square leaves the ground
// outside it exactly as a wall that casts nothing does.
TEST_F(WindowRun, ACasterAcrossTheShadowedSquaresEdgeDarkensNothingBeyondIt) {
    Shot shots[2];
    for (bool casts : {false, true}) {
        const FixtureRun r = runScene([casts](Scene& s) {
            GameObject& cam = s.createObject("Main Camera");
            cam.tag = "MainCamera";
            // Low enough that the shadowed square lies round the middle of the view.
            cam.transform().setPosition({0, 14, 0});
            cam.transform().setEulerAngles({90, 0, 0});
            auto& c = cam.addComponent<Camera>();
            c.orthographic = true;
            c.orthographicSize = 50;
            s.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
            s.createObject("look").addComponent<RenderSettings>().fog = false;
            const MeshPtr box = boxMesh();
            placeBox(s, box, "ground", {0, -0.1f, 0}, {400, 0.2f, 400}, {0.6f, 0.6f, 0.6f, 1});
            placeBox(s, box, "wall", {0, 1, 0}, {300, 2, 0.5f}, {0.8f, 0.2f, 0.1f, 1});
            s.find("wall")->getComponent<MeshRenderer>()->castShadows = casts;
        }, casts ? "window_edge_cast.png" : "window_edge_plain.png");
        ASSERT_EQ(r.rc, 0);
        ASSERT_EQ(r.shot.width, 640);
        shots[casts] = r.shot;
    }
    // About 3.6 pixels a unit; the square reaches about 31 units from the middle.
    std::size_t outside = 0, off = 0;
    for (int y = 0; y < shots[0].height; ++y)
        for (int x = 0; x < 640; ++x) {
            if (std::abs(x - 320) < 150) continue;
            ++outside;
            const std::size_t i = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(int(shots[0].rgb[i + c]) - int(shots[1].rgb[i + c])) > 12) {
                    ++off;
                    break;
                }
        }
    ASSERT_GT(outside, 0u);
    EXPECT_EQ(off, 0u) << "pixels beyond the shadowed square that the wall darkened";
}

// The opaque pass reaches the rasteriser in parts, a large merged mesh split
// between them: every triangle must be drawn once, in whichever part it fell.
TEST_F(WindowRun, AFinelyDividedGroundIsDrawnWholeWhateverItsBatching) {
    // A flat grid of `across` x `along` quads over `size` units, facing up.
    auto grid = [](int across, int along, float size) {
        auto m = std::make_shared<Mesh>();
        for (int j = 0; j <= along; ++j)
            for (int i = 0; i <= across; ++i)
                m->vertices.push_back({vec3(size * (float(i) / float(across) - 0.5f), 0, size * (float(j) / float(along) - 0.5f)),
                                       vec3(0, 1, 0), vec2(0), vec4(1)});
        for (int j = 0; j < along; ++j)
            for (int i = 0; i < across; ++i) {
                const auto a = static_cast<std::uint32_t>(j * (across + 1) + i), d = a + 1;
                const auto b = a + static_cast<std::uint32_t>(across + 1), c = b + 1;
                for (std::uint32_t k : {a, b, c, a, c, d}) m->indices.push_back(k);
            }
        m->computeBounds();
        return MeshPtr(m);
    };
    struct Case {
        const char* name;
        int mergedQuads;  // a side of the one merged ground; 0: none
        int tiles;        // instanced tiles of a finer grid under it; 0: none
    };
    const Case cases[] = {
        {"one merged ground", 70, 0},
        {"instanced tiles", 0, 8},
        {"both", 70, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FixtureRun r = runScene([&](Scene& s) {
            GameObject& cam = s.createObject("cam");
            cam.addComponent<Camera>();
            cam.transform().setPosition({0, 10, 0});
            cam.transform().setEulerAngles({90, 0, 0});
            s.createObject("look").addComponent<RenderSettings>().fog = false;
            const vec4 green(0.1f, 0.8f, 0.1f, 1);
            // With both, the merged ground on the left and the tiles on the right.
            if (c.mergedQuads) {
                GameObject& g = s.createObject("ground");
                g.transform().setPosition({c.tiles ? -20.0f : 0.0f, 0, 0});
                g.addComponent<MeshRenderer>(grid(c.mergedQuads, c.mergedQuads, 40), green);
            }
            if (c.tiles) {
                const MeshPtr tile = grid(40, 40, 10);
                for (int t = 0; t < c.tiles; ++t) {
                    GameObject& o = s.createObject("tile");
                    o.transform().setPosition({(c.mergedQuads ? 2.5f : -17.5f) + 5.0f * float(t), 0, 0});
                    o.transform().setLocalScale({0.5f, 1, 3});
                    o.addComponent<MeshRenderer>(tile, green);
                }
            }
        }, "window_grid.png");
        ASSERT_EQ(r.rc, 0);
        ASSERT_EQ(r.shot.rgb.size(), std::size_t{640} * 360 * 3);
        // A lost or misplaced part leaves the sky showing through.
        std::size_t holes = 0;
        for (std::size_t i = 0; i < r.shot.rgb.size(); i += 3)
            if (r.shot.rgb[i + 1] < 150 || r.shot.rgb[i] > 120 || r.shot.rgb[i + 2] > 120) ++holes;
        EXPECT_EQ(holes, 0u);
    }
}

// Nearly every mesh is untextured and drawn by programs that skip the texture
// read; one with a palette must still show its texels, shadowed or not, and
// the untextured ones beside it their own colour.
TEST_F(WindowRun, ATexturedMeshShowsItsPaletteBesideUntexturedOnes) {
    for (bool shadows : {false, true}) {
        SCOPED_TRACE(shadows ? "with a shadow caster" : "without shadows");
        const FixtureRun r = runScene([shadows](Scene& s) {
            s.createObject("cam").addComponent<Camera>();
            s.createObject("look").addComponent<RenderSettings>().fog = false;
            if (shadows) s.createObject("sun").addComponent<Light>().transform().setEulerAngles({30, 0, 0});
            // Two texels, red and green; the box's corners all read the green one.
            auto texture = std::make_shared<Texture>();
            texture->width = 2;
            texture->height = 1;
            texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
            auto green = std::make_shared<Mesh>(*boxMesh());
            for (Vertex& v : green->vertices) v.uv = {0.75f, 0.5f};
            green->computeBounds();
            placeBox(s, green, "textured", {-1.5f, 0, 8}, vec3(2), vec4(1));
            s.find("textured")->getComponent<MeshRenderer>()->texture = texture;
            placeBox(s, boxMesh(), "plain", {1.5f, 0, 8}, vec3(2), {0, 0, 1, 1});
            s.find("plain")->getComponent<MeshRenderer>()->castShadows = shadows;
        }, "window_texture.png");
        ASSERT_EQ(r.rc, 0);
        ASSERT_EQ(r.shot.width, 640);
        auto at = [&](int dx) { return (static_cast<std::size_t>(r.shot.height / 2) * 640 + static_cast<std::size_t>(320 + dx)) * 3; };
        const std::size_t textured = at(-60), plain = at(60);
        // The sun's highlight and the ambient add a little of every channel.
        const auto& px = r.shot.rgb;
        EXPECT_GT(px[textured + 1], px[textured] + 40) << "the green texel, not the red one";
        EXPECT_GT(px[textured + 1], px[textured + 2] + 40) << "nor white";
        EXPECT_GT(px[plain + 2], px[plain] + 40) << "the untextured box keeps its colour";
        EXPECT_GT(px[plain + 2], px[plain + 1] + 40);
    }
}

// A see-through pane before a red wall: the wall shows through it, whether the
// pane's alpha comes from its mesh or its renderer, and of two panes the
// nearer one tints the most whatever order they were made in.
TEST_F(WindowRun, SeeThroughSurfacesBlendWithWhatLiesBehindThem) {
    struct Case {
        const char* what;
        float meshAlpha, rendererAlpha;
        bool secondPane, nearFirst;
    };
    const Case cases[] = {
        {"mesh alpha", 0.35f, 1, false, false},
        {"renderer alpha", 1, 0.35f, false, false},
        {"two panes, far made first", 0.5f, 1, true, false},
        {"two panes, near made first", 0.5f, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FixtureRun r = runScene([&](Scene& s) {
            s.createObject("cam").addComponent<Camera>();
            s.createObject("look").addComponent<RenderSettings>().fog = false;
            placeBox(s, boxMesh(), "wall", {0, 0, 12}, {8, 8, 0.2f}, {1, 0, 0, 1});
            auto pane = [&](const char* name, float z, vec3 rgb) {
                auto m = std::make_shared<Mesh>(*boxMesh());
                for (Vertex& v : m->vertices) v.color = vec4(rgb, c.meshAlpha);
                m->computeBounds();
                placeBox(s, m, name, {0, 0, z}, {2, 2, 0.05f}, {1, 1, 1, c.rendererAlpha});
            };
            if (c.secondPane && c.nearFirst) pane("near", 5, {0, 0, 1});
            pane("far", 8, {0, 1, 0});
            if (c.secondPane && !c.nearFirst) pane("near", 5, {0, 0, 1});
        }, "window_blend.png");
        ASSERT_EQ(r.rc, 0);
        ASSERT_EQ(r.shot.width, 640);
        const std::size_t centre = (static_cast<std::size_t>(r.shot.height / 2) * 640 + 320) * 3;
        const int red = r.shot.rgb[centre], green = r.shot.rgb[centre + 1], blue = r.shot.rgb[centre + 2];
        // An opaque pane would leave no red at all.
        EXPECT_GT(red, 25) << "the wall behind shows through";
        EXPECT_GT(green, 20) << "the pane tints it";
        if (c.secondPane) {
            EXPECT_GT(blue, green) << "the nearer pane is drawn last, over the farther";
        }
    }
}

// Elements made while the game runs are drawn like those built at load: a
// clone placed where its spawner stands, as effects do, and one left where
// its template put it.
TEST_F(WindowRun, UIElementsClonedWhileRunningShowOnScreen) {
    struct Spawner : Component {
        Template piece;
        bool placed = false, done = false;
        void update() override {
            if (done) return;
            done = true;
            GameObject& self = gameObject();
            if (placed) self.scene().instantiate(piece, transform().position(), transform().rotation(), &self);
            else self.scene().instantiate(piece, &self);
        }
    };
    for (bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed at the spawner" : "where the template puts it");
        const FixtureRun r = runScene([&](Scene& s) {
            s.createObject("cam").addComponent<Camera>();
            GameObject& canvas = s.createObject("Canvas");
            canvas.addComponent<ui::Canvas>();
            canvas.addComponent<ui::RectTransform>().stretch();
            GameObject& spot = s.createObject("spot", &canvas);
            spot.addComponent<ui::RectTransform>().place(vec2(0.5f), vec2(10));
            auto& spawner = spot.addComponent<Spawner>();
            spawner.placed = placed;
            spawner.piece = Template([](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("piece");
                o.addComponent<ui::RectTransform>().place(vec2(0.5f), vec2(120));
                o.addComponent<ui::Image>(vec4(0, 1, 0, 1));
                return o;
            });
        }, "window_clone.png");
        ASSERT_EQ(r.rc, 0);
        ASSERT_EQ(r.shot.width, 640);
        const std::size_t centre = (static_cast<std::size_t>(r.shot.height / 2) * 640 + 320) * 3;
        EXPECT_GT(r.shot.rgb[centre + 1], 200) << "the clone is drawn";
        EXPECT_LT(r.shot.rgb[centre], 50);
    }
}

TEST_F(WindowRun, AShadowCasterDarkensTheGroundAwayFromTheSun) {
    // Looking straight down (screen up is +z) on a plank 4 units above the
    // ground; the sun shines down and toward +z, so the plank's shadow lies
    // about 2.3 units (70 pixels) above the plank on the screen.
    auto groundWhereTheShadowFalls = [](bool casts) {
        const FixtureRun r = runScene([casts](Scene& s) {
            const MeshPtr box = boxMesh(), plank = boxMesh();
            GameObject& cam = s.createObject("cam");
            cam.addComponent<Camera>();
            cam.transform().setPosition({0, 10, 0});
            cam.transform().setEulerAngles({90, 0, 0});
            s.createObject("sun").addComponent<Light>().transform().setEulerAngles({60, 0, 0});
            s.createObject("look").addComponent<RenderSettings>().fog = false;
            // Ground tiles sharing a mesh: one instanced batch, which must take the shadow.
            for (float x : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f})
                placeBox(s, box, "ground", {x, -0.5f, 0}, {8, 1, 40}, vec4(0.8f, 0.8f, 0.8f, 1));
            placeBox(s, plank, "plank", {0, 4, 0}, {2, 0.2f, 2}, vec4(0.2f, 0.2f, 0.9f, 1));
            s.find("plank")->getComponent<MeshRenderer>()->castShadows = casts;
        }, "window_shadow.png");
        EXPECT_EQ(r.rc, 0);
        const std::size_t at = (static_cast<std::size_t>(r.shot.height / 2 - 72) * 640 + 320) * 3;
        return r.shot.rgb.size() > at ? static_cast<int>(r.shot.rgb[at]) : -1;
    };
    const int lit = groundWhereTheShadowFalls(false), shaded = groundWhereTheShadowFalls(true);
    EXPECT_GT(lit, 150);
    EXPECT_LT(shaded, lit * 3 / 4);
    EXPECT_GT(shaded, 40);  // the ambient light still reaches it
}

// The fixture with shadows, see-through glass, coins and UI against a picture
// of it kept beside this file: changes to how the renderer gets its work done
// must leave what it draws alone. After a change that means to alter the
// picture, SPRINTLINE_WRITE_REFERENCE=1 writes a new one (look at it first).
TEST_F(WindowRun, TheFixtureLooksAsItsReferencePicture) {
    const FixtureRun r = runScene([](Scene& s) {
        buildFixture(s, 60);
        for (const char* caster : {"barrier", "train"}) s.find(caster)->getComponent<MeshRenderer>()->castShadows = true;
        // The coins' rows run out of the shadowed square: one batch, partly inside.
        for (MeshRenderer* m : MeshRenderer::all())
            if (m->gameObject().name == "coin") m->castShadows = true;
        // Casters far beyond the shadowed square, one in view and one behind the camera.
        placeBox(s, boxMesh(), "far tower", {-4, 3, 90}, {1, 6, 1}, {0.3f, 0.6f, 0.3f, 1});
        placeBox(s, boxMesh(), "behind", {0, 1, -60}, {3, 2, 3}, {0.3f, 0.3f, 0.3f, 1});
        for (const char* caster : {"far tower", "behind"}) s.find(caster)->getComponent<MeshRenderer>()->castShadows = true;
    }, "window_reference.png");
    ASSERT_EQ(r.rc, 0);
    ASSERT_EQ(r.shot.width, 640);
    ASSERT_EQ(r.shot.height, 360);
    const std::filesystem::path reference = std::filesystem::path(__FILE__).parent_path() / "data" / "fixture.png";
    if (std::getenv("SPRINTLINE_WRITE_REFERENCE")) {
        std::vector<std::uint8_t> rgba;
        for (std::size_t i = 0; i < r.shot.rgb.size(); i += 3) rgba.insert(rgba.end(), {r.shot.rgb[i], r.shot.rgb[i + 1], r.shot.rgb[i + 2], 255});
        std::filesystem::create_directories(reference.parent_path());
        std::string why;
        ASSERT_TRUE(backends::writePng(reference.string(), r.shot.width, r.shot.height, rgba, why)) << why;
        GTEST_SKIP() << "wrote " << reference;
    }
    const Shot want = load(reference.string());
    ASSERT_EQ(want.rgb.size(), r.shot.rgb.size()) << "no reference picture at " << reference;
    // Rounding may move a channel by a step or two anywhere, and an edge
    // pixel further; a moved shadow, a lost caster or a wrong colour changes
    // whole areas.
    double total = 0;
    std::size_t off = 0;
    for (std::size_t i = 0; i < want.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(want.rgb[i + c]) - int(r.shot.rgb[i + c]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 12) ++off;
    }
    const double pixels = static_cast<double>(want.rgb.size() / 3);
    EXPECT_LT(total / (pixels * 3), 1.0) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(off) / pixels, 0.004) << off << " pixels differ by more than 12 levels";
}
