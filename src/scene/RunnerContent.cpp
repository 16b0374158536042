#include "scene/RunnerContent.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "runner/Groundunderrunner.h"
#include "runner/Onhaveitemgiay.h"
#include "runner/Playermuving.h"
#include "runner/RunnerProbes.h"
#include "runner/SwipeControls.h"
#include "runner/input.h"
#include "runstate/Lanes.h"
#include "runstate/Tags.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

using host::vec3;
using host::vec4;

namespace scene {

namespace {
// The ground under the three lanes keeps itself under the runner, so it lies
// under the whole endless track; the track pieces move, the ground only follows.
constexpr float kGroundWidth = 12;
constexpr float kGroundLength = 200;
constexpr float kGroundDepth = 1;
// The ground's top is where the standing capsule's bottom is when the runner
// object stands at its ground height.
constexpr float kGroundTop =
    lanes::groundY + Playermuving::standingShape.center.y - Playermuving::standingShape.height / 2;

const vec4 kJetpackRed = art::srgb(0xc8332b);
const vec4 kMetal = art::srgb(0xb9c0c8);
const vec4 kFlame = art::srgb(0xffa62b);
const vec4 kWing = art::srgb(0x3fb6e8);
const vec4 kSneaker = art::srgb(0x39d353);
const vec4 kMagnetRed = art::srgb(0xe23b3b);
const vec4 kBoard = art::srgb(0xf2d13a);

void buildGround(host::Scene& s) {
    host::GameObject& ground = s.createObject("ground");
    // Landing on a "wall" surface leaves the jump pose.
    ground.tag = tags::wall;
    ground.transform().setPosition(vec3(0, kGroundTop - kGroundDepth / 2, 0));
    auto& box = ground.addComponent<host::BoxCollider>();
    box.setSize(vec3(kGroundWidth, kGroundDepth, kGroundLength));
    ground.addComponent<Groundunderrunner>();
}

host::GameObject& part(host::Scene& s, host::GameObject& parent, const char* name, const vec3& local,
                       host::MeshPtr mesh = nullptr) {
    host::GameObject& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    if (mesh) o.addComponent<host::MeshRenderer>(std::move(mesh));
    return o;
}

// The power-up pieces the runner switches on and off, all hidden at the start.
void buildPowerupVisuals(host::Scene& s, host::GameObject& runner, Playermuving& p) {
    auto hidden = [&](const char* name, const vec3& local, host::MeshPtr mesh = nullptr) -> host::GameObject& {
        host::GameObject& o = part(s, runner, name, local, std::move(mesh));
        o.setActive(false);
        return o;
    };
    using art::cachedMesh;

    p.baycao = &hidden("baycao", vec3(0, 0.35f, -0.35f), cachedMesh("runner/jetpack", [] {
        art::Mesh m = art::bevelBox(vec3(0.5f, 0.7f, 0.3f), 0.06f, kJetpackRed);
        for (float x : {-0.16f, 0.16f}) {
            m.append(art::cylinder(0.09f, 0.25f, 8, kMetal), art::place(vec3(x, -0.45f, 0)));
            m.append(art::frustum(0.08f, 0, 0.3f, 8, kFlame), art::place(vec3(x, -0.7f, 0), vec3(180, 0, 0)));
        }
        return m;
    }));
    // The long flight: a pair of wings and two streamers.
    p.baycaodai = &hidden("baycaodai", vec3(0, 0.4f, -0.3f), cachedMesh("runner/wings", [] {
        art::Mesh m;
        for (float x : {-0.75f, 0.75f}) m.append(art::bevelBox(vec3(1.1f, 0.06f, 0.45f), 0.02f, kWing), art::place(vec3(x, 0, 0)));
        return m;
    }));
    auto streamer = cachedMesh("runner/streamer", [] { return art::frustum(0.05f, 0.01f, 1.2f, 6, vec4(1, 1, 1, 0.8f)); });
    p.baycaodai1 = &hidden("baycaodai1", vec3(-1.2f, 0.4f, -0.9f), streamer);
    p.baycaodai2 = &hidden("baycaodai2", vec3(1.2f, 0.4f, -0.9f), streamer);
    p.baycaodai1->transform().setLocalEulerAngles(vec3(90, 0, 0));
    p.baycaodai2->transform().setLocalEulerAngles(vec3(90, 0, 0));

    auto sneaker = cachedMesh("runner/sneaker", [] { return art::bevelBox(vec3(0.16f, 0.12f, 0.32f), 0.04f, kSneaker); });
    p.giayleft = &hidden("giayleft", vec3(-0.15f, -0.95f, 0), sneaker);
    p.giayrigh = &hidden("giayrigh", vec3(0.15f, -0.95f, 0), sneaker);
    // The sneakers spring off what their wearer's shins run into. The trigger sits
    // well above the soles: the sneaker hangs on a swinging foot, and a trigger that
    // reached the ground would bounce at every step. It is symmetric about the
    // sneaker, which turns with the model.
    p.giayleft->tag = tags::Player;
    auto& shins = p.giayleft->addComponent<host::BoxCollider>();
    shins.setTrigger(true);
    shins.setCenter(vec3(0, 0.35f, 0));
    shins.setSize(vec3(0.6f, 0.15f, 0.5f));
    p.giayleft->addComponent<Onhaveitemgiay>();

    auto magnet = cachedMesh("runner/magnet", [] {
        art::Mesh m = art::bevelBox(vec3(0.36f, 0.1f, 0.1f), 0.02f, kMagnetRed);
        for (float x : {-0.13f, 0.13f}) m.append(art::box(vec3(0.1f, 0.25f, 0.1f), kMagnetRed), art::place(vec3(x, 0.15f, 0)));
        for (float x : {-0.13f, 0.13f}) m.append(art::box(vec3(0.1f, 0.06f, 0.1f), kMetal), art::place(vec3(x, 0.3f, 0)));
        return m;
    });
    p.magnet = &hidden("magnet", vec3(0.45f, 0.2f, 0.45f), magnet);
    p.magnet1 = &hidden("magnet1", vec3(0.45f, 0.45f, 0.45f));
    p.magnet2 = &hidden("magnet2", vec3(0, 0.2f, 0));
    p.itemeffct = &hidden("itemeffct", vec3(0), cachedMesh("runner/flash", [] {
        return art::sphere(0.9f, 12, 8, vec4(art::palette::pickupGlow.x, art::palette::pickupGlow.y, art::palette::pickupGlow.z, 0.35f));
    }));

    // Side markers, off while a flight is on.
    p.Rightcheck = &part(s, runner, "Rightcheck", vec3(1.25f, 0, 0));
    p.LeftCheck = &part(s, runner, "LeftCheck", vec3(-1.25f, 0, 0));

    // The board under a rolling runner on the hoverboard.
    p.downvan = &hidden("downvan", vec3(0, -0.95f, 0), cachedMesh("runner/board", [] {
        return art::bevelBox(vec3(0.6f, 0.08f, 1.5f), 0.03f, kBoard);
    }));
}
} // namespace

void buildRunner(host::Scene& s) {
    // Gravity before the first jump; every jump sets its own.
    host::setGravity(Playermuving::jumpGravity);
    buildGround(s);

    host::GameObject& runner = s.createObject(names::Player);
    runner.tag = tags::Player;
    runner.transform().setPosition(vec3(lanes::middle, lanes::groundY, 0));
    // Drawn eased between physics steps: lane changes and jumps move every frame.
    runner.addComponent<host::Rigidbody>().setInterpolate(true);
    auto& capsule = runner.addComponent<host::CapsuleCollider>();
    capsule.setCenter(Playermuving::standingShape.center);
    capsule.setRadius(Playermuving::standingShape.radius);
    capsule.setHeight(Playermuving::standingShape.height);

    // The head sits inside the low capsule so that a roll still passes under barriers.
    host::GameObject& head = s.createObject(names::head, &runner);
    head.tag = tags::Player;
    auto& headCollider = head.addComponent<host::SphereCollider>();
    headCollider.setCenter(vec3(0, -0.25f, 0));
    headCollider.setRadius(0.3f);

    auto& p = runner.addComponent<Playermuving>();
    buildPowerupVisuals(s, runner, p);
    p.checkdie = &s.createObject("checkdie");

    registerRunnerProbes();

    host::GameObject& controls = s.createObject("controls");
    controls.addComponent<SwipeControls>();
    controls.addComponent<input>();
}

} // namespace scene
