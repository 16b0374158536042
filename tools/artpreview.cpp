// A turntable of the art kit: the runner characters, the pursuer and the boards
// in their poses on a stretch of track, drawn by the real renderer.
// With --track: every obstacle, the pickups and a coin row on the track
// pieces, seen from where the run camera follows the runner. With --yard: the
// train yard, where the spawner lays its line-up a second after the start.
//   artpreview [--pose STATE] [--turn DEGREES] [--close] [--only FIGURE] [--row] [--catch] [--track [Z]] [--yard] [--screenshot PATH --after SECONDS]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/backends/WindowApp.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Boards.h"
#include "scene/art/Characters.h"
#include "scene/art/HumanoidPose.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "scene/TrackTemplates.h"
#include "scene/TrainYard.h"
#include "scene/WorldLook.h"
#include "runstate/AnimParams.h"

namespace {

using namespace host;
namespace pal = art::palette;

struct Settings {
    std::string pose;  // every figure in this state; empty: a different one each
    float turn = 0;    // yaw of every figure, degrees
    bool close = false;
    std::string only;  // one figure in the middle of the view
    bool row = false;  // the four figures side by side
    bool catchScene = false;  // the pursuer holding a caught runner, seen from the side
    bool trackScene = false;  // the track's templates
    float trackZ = 0;         // where the runner would stand along the track
    bool yard = false;        // the train yard and its line-up
};

// The obstacles and pickups as the generator would place them, by row.
void trackScene(Scene& s, const Settings& set) {
    using namespace scene;
    addWorldLook(s);
    for (float z : {-80.0f, 0.0f, 80.0f}) buildTrackPiece(s, "piece", 80).transform().setPosition({0, 0, z});
    auto put = [&](GameObject& o, vec3 at) { o.transform().setPosition(at); };
    put(buildBarrier(s, BarrierKind::Low), {-2.5f, 0.5f, 12});
    put(buildBarrier(s, BarrierKind::Tall), {0, 1.4f, 12});
    put(buildBarrier(s, BarrierKind::Taller), {2.5f, 2, 12});
    const PickupKind kinds[] = {PickupKind::x2coin, PickupKind::giay, PickupKind::hutcoin,
                                       PickupKind::bay, PickupKind::baylong, PickupKind::key,
                                       PickupKind::box, PickupKind::van};
    for (int i = 0; i < 8; ++i)
        put(buildPickup(s, kinds[i]), {-3.5f + static_cast<float>(i % 4) * 2.33f, 0.7f, 20 + 3.0f * static_cast<float>(i / 4)});
    for (int i = 0; i < 5; ++i) put(buildCoin(s), {0, 0.5f, 30 + 1.6f * static_cast<float>(i)});
    put(buildStandingTrain(s, 1), {-2.5f, 1.6f, 44});
    put(buildRampCar(s), {0, 0.6f, 44});
    put(buildMovingTrain(s), {2.5f, 1.6f, 44});
    put(buildBridge(s, BridgeKind::Left), {0, 2.4f, 60});
    put(buildPowerPole(s), {1.25f, 2, 66});
    put(buildStandingTrain(s, 2), {0, 1.6f, 76});
    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<Camera>();
    c.fieldOfView = 60;
    c.farClipPlane = kFogEnd + 12;
    // The stand-in camera's place behind and above a runner at (0, 0.8, trackZ).
    cam.transform().setPosition({0, 0.8f + 4.8f, set.trackZ - 6.5f});
    cam.transform().lookAt({0, 1.8f, set.trackZ + 9});
}

// The pursuer's hands on the runner's grab point, as the pursuer's hand goals do in the game.
void catchScene(Scene& s) {
    GameObject& runner = art::buildCharacter(s, "nvgirl");
    runner.transform().setPosition({-1.5f, 0.2f, 5.4f});
    runner.transform().setEulerAngles({0, 180, 0});
    Animator& ra = *runner.getComponent<Animator>();
    ra.setBool(anim::die, true);
    ra.setBool(anim::cut, true);
    GameObject& pursuer = art::buildPursuer(s);
    pursuer.transform().setPosition({-1.5f, 0.2f, 4.75f});
    Animator& pa = *pursuer.getComponent<Animator>();
    pa.setBool(anim::cut, true);
    Ref<GameObject> grab = runner.findChild("Hips/Torso/GrabPoint");
    Animator* hands = &pa;
    pa.onAnimatorIK = [hands, grab] {
        if (!grab) return;
        for (AvatarGoal g : {AvatarGoal::LeftHand, AvatarGoal::RightHand}) {
            hands->setIKPosition(g, grab->transform().position());
            hands->setIKPositionWeight(g, 1);
        }
    };
}

void track(Scene& s) {
    auto solid = [&](const char* name, MeshPtr mesh, const vec3& at) {
        GameObject& o = s.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MeshRenderer>(std::move(mesh));
    };
    solid("Ground", art::cachedMesh("preview/ground", [] { return art::box({40, 0.2f, 80}, pal::trackside); }), {0, -0.12f, 20});
    const MeshPtr bed = art::cachedMesh("preview/bed", [] { return art::bevelBox({2.3f, 0.12f, 80}, 0.05f, pal::gravel); });
    const MeshPtr sleeper = art::cachedMesh("preview/sleeper", [] { return art::box({1.9f, 0.08f, 0.28f}, pal::sleeper); });
    const MeshPtr rail = art::cachedMesh("preview/rail", [] {
        art::Mesh m = art::box({0.08f, 0.12f, 80}, pal::rail);
        m.append(art::box({0.12f, 0.03f, 80}, pal::railTop), art::place({0, 0.06f, 0}));
        return m;
    });
    for (float x : {-2.5f, 0.0f, 2.5f}) {
        solid("Bed", bed, {x, -0.04f, 20});
        for (float z = -20; z < 60; z += 0.8f) solid("Sleeper", sleeper, {x, 0.06f, z});
        for (float side : {-0.7f, 0.7f}) solid("Rail", rail, {x + side, 0.14f, 20});
    }
}

void figures(Scene& s, const Settings& set) {
    struct Slot { const char* who; const char* state; vec3 at; };
    const std::vector<Slot> slots{
        {"nvchinh", "run", {-2.5f, 0.2f, 4}},     {"nvgirl", "leanleft", {0, 0.2f, 4}},
        {"nvgau", "jump", {2.5f, 0.6f, 4}},       {"Pursuer", "catch", {-4.2f, 0.2f, 2}},
        {"nvchinh", "roll", {-2.5f, 0.2f, 9}},    {"nvgirl", "board", {0, 0.5f, 9}},
        {"nvgau", "die", {2.5f, 0.2f, 9}},        {"nvgirl", "caught", {-2.5f, 0.2f, 14}},
        {"nvchinh", "fly", {0, 1.2f, 14}},        {"nvgau", "idle", {2.5f, 0.2f, 14}},
    };
    std::vector<Slot> shown = slots;
    if (!set.only.empty()) shown = {{set.only.c_str(), "idle", {-1.5f, 0.2f, 5}}};
    if (set.row)
        shown = {{"nvchinh", "idle", {-2.7f, 0.2f, 5}}, {"nvgirl", "idle", {-0.9f, 0.2f, 5}},
                 {"nvgau", "idle", {0.9f, 0.2f, 5}}, {"Pursuer", "idle", {2.7f, 0.2f, 5}}};
    for (const Slot& slot : shown) {
        GameObject& f = std::string(slot.who) == "Pursuer" ? art::buildPursuer(s) : art::buildCharacter(s, slot.who);
        f.transform().setPosition(slot.at);
        f.transform().setEulerAngles({0, 180 + set.turn, 0});
        Animator& a = *f.getComponent<Animator>();
        a.transitions.clear();  // hold the pose; flags are not driven here
        a.play(set.pose.empty() ? slot.state : set.pose);
        if (std::string(slot.state) == "board") {
            GameObject& board = art::buildBoard(s, "vancamap", &f);
            board.transform().setLocalPosition({0, 0, 0});
        }
    }
    const char* boards[] = {"vanchinh", "vantron", "vancamap"};
    for (int i = 0; i < 3 && set.only.empty() && !set.row; ++i) {
        GameObject& b = art::buildBoard(s, boards[i]);
        b.transform().setPosition({4.6f, 0.3f + 0.4f * static_cast<float>(i), 3.0f + 2.0f * static_cast<float>(i)});
        b.transform().setEulerAngles({0, 150, 0});
    }
}

void look(Scene& s, const Settings& set) {
    GameObject& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({52, -35, 0});
    sun.addComponent<Light>().color = vec3(art::srgb(0xfff4e0));
    auto& rs = s.createObject("RenderSettings").addComponent<RenderSettings>();
    rs.ambient = vec3(art::srgb(0x8a9bb3));
    rs.skyTop = vec3(pal::skyTop);
    rs.skyHorizon = vec3(pal::skyHorizon);
    rs.fogStart = 40;
    rs.fogEnd = 120;
    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>().fieldOfView = set.close ? 40 : 50;
    // In front of the figures (they face the camera), a little above.
    if (set.catchScene) {
        cam.transform().setPosition({1.6f, 1.7f, 4.4f});
        cam.transform().lookAt({-1.5f, 1.1f, 5.1f});
        return;
    }
    if (set.row) {
        cam.transform().setPosition({0, 1.7f, 0.2f});
        cam.transform().lookAt({0, 1.0f, 5});
        return;
    }
    const vec3 eye = !set.only.empty() ? vec3(-1.5f, 1.6f, 1.6f) : set.close ? vec3(-1.5f, 2.2f, -2.5f) : vec3(0, 4.5f, -7);
    cam.transform().setPosition(eye);
    cam.transform().lookAt(!set.only.empty() ? vec3(-1.5f, 1.0f, 5) : set.close ? vec3(-1.5f, 1, 5) : vec3(0, 0.8f, 9));
}

} // namespace

int main(int argc, char** argv) {
    Settings set;
    backends::WindowOptions win;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--pose" && more) set.pose = argv[++i];
        else if (arg == "--turn" && more) set.turn = std::strtof(argv[++i], nullptr);
        else if (arg == "--close") set.close = true;
        else if (arg == "--only" && more) { set.only = argv[++i]; set.close = true; }
        else if (arg == "--row") set.row = true;
        else if (arg == "--catch") set.catchScene = true;
        else if (arg == "--track") {
            set.trackScene = true;
            if (more && argv[i + 1][0] != '-') set.trackZ = std::strtof(argv[++i], nullptr);
        }
        else if (arg == "--yard") set.yard = true;
        else if (arg == "--screenshot" && more) win.screenshot = argv[++i];
        else if (arg == "--after" && more) win.after = std::strtod(argv[++i], nullptr);
        else {
            std::fprintf(stderr, "usage: artpreview [--pose STATE] [--turn DEG] [--close] [--only FIGURE] [--row] [--catch] [--track [Z]] [--yard] [--screenshot PATH --after S]\n");
            return 2;
        }
    }
    if (!win.screenshot.empty() && win.after < 0) win.after = 1;
    Engine engine;
    engine.registerScene("preview", [&](Scene& s) {
        if (set.yard) return scene::buildTrainYard(s);
        if (set.trackScene) return trackScene(s, set);
        look(s, set);
        track(s);
        if (set.catchScene) catchScene(s);
        else figures(s, set);
    });
    engine.loadScene("preview");
    return backends::runWindow(engine, win);
}
