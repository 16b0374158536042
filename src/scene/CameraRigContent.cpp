#include "scene/CameraRigContent.h"

#include <cmath>

#include "boost/goodCPU.h"
#include "cameras/CameraProbes.h"
#include "cameras/Camerafolow.h"
#include "cameras/LensFraming.h"
#include "cameras/LensOverPursuer.h"
#include "cameras/Perencamera.h"
#include "cameras/TagetLockAT.h"
#include "cameras/shader.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "runstate/Tags.h"
#include "scene/BlobShadow.h"
#include "scene/CameraEffects.h"
#include "scene/ShopStands.h"
#include "scene/WorldLook.h"
#include "scene/art/Shapes.h"
#include "runstate/AnimParams.h"

using host::vec3;
using host::vec4;
using Clip = host::TransformClip;
using host::Ease;

namespace scene {

namespace {

constexpr float kPi = 3.14159265f;

// A slow figure-of-eight around the menu view; it ends where it began.
Clip menuDrift() {
    Clip c;
    c.loop = true;
    const vec3 m = kMenuView;
    c.position = {{0, m},
                  {3, m + vec3(0.25f, 0.08f, 0.2f)},
                  {6, m + vec3(0, -0.06f, 0.35f)},
                  {9, m + vec3(-0.25f, 0.08f, 0.2f)},
                  {12, m}};
    return c;
}

// From the menu view to the run view: drawing back while the runner stands in
// its menu pose, then, once it sets off, down to the place the run follow starts from.
Clip startMove() {
    Clip c;
    c.position = {{0, kMenuView}, {kSetOffSeconds, kSetOffView, Ease::InOut}, {kMoveSeconds, kRunView, Ease::InOut}};
    return c;
}

// The lens rises from the body to its place in a run as the camera point moves
// there; it gets there a little after the move, when the follow has taken over.
Clip lensRise() {
    Clip c;
    c.position = {{0, vec3(0)}, {kSetOffSeconds, kLensOffset * 0.6f, Ease::InOut}, {kMoveSeconds + 0.3f, kLensOffset, Ease::InOut}};
    return c;
}

// A disc that is darkest in the middle and fades out to its rim.
host::Mesh blob(float radius, int sides) {
    host::Mesh m;
    const float rings[] = {0, 0.45f, 0.8f, 1};
    const float alpha[] = {0.55f, 0.45f, 0.2f, 0};
    for (int r = 0; r < 4; ++r) {
        const int count = r == 0 ? 1 : sides;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
            host::Vertex v;
            v.position = vec3(std::cos(a), 0, std::sin(a)) * radius * rings[r];
            v.color = vec4(1, 1, 1, alpha[r]);
            // Facing away from the sun: a shadow takes no light and no sheen.
            v.normal = vec3(0, -1, 0);
            m.vertices.push_back(v);
        }
    }
    auto ring = [sides](int r, int i) { return static_cast<std::uint32_t>(r == 0 ? 0 : 1 + (r - 1) * sides + i % sides); };
    // Wound so that the face is toward +y.
    for (int i = 0; i < sides; ++i) m.indices.insert(m.indices.end(), {ring(0, 0), ring(1, i + 1), ring(1, i)});
    for (int r = 1; r < 3; ++r)
        for (int i = 0; i < sides; ++i)
            m.indices.insert(m.indices.end(), {ring(r, i), ring(r, i + 1), ring(r + 1, i + 1), ring(r, i),
                                               ring(r + 1, i + 1), ring(r + 1, i)});
    return m;
}

} // namespace

void buildCameraRig(host::Scene& s) {
    host::GameObject* runner = s.findAny(names::Player);

    // The camera point: its own controller first, so that in a frame the clip
    // poses it before the follow reads where it is.
    host::GameObject& point = s.createObject("Camera Point");
    point.transform().setPosition(kMenuView);
    auto& clips = point.addComponent<host::Animator>();
    clips.clips["menu"] = menuDrift();
    clips.clips["start"] = startMove();
    clips.clips["again"] = startMove();
    clips.play("menu");
    clips.declare({"play", "again"});  // set by the game flow at a start and a play-again
    clips.transitions = {
        {"menu", "start", [](const host::Animator& a) { return a.getBool(anim::play); }, false, 0.8f},
        {"", "again", [](const host::Animator& a) { return a.getBool(anim::again); }, false, 0.5f},
        {"start", "run", {}, true},
        {"again", "run", {}, true},
    };
    auto& cam = point.addComponent<Perencamera>();
    cam.target = runner;
    cam.height = 3;
    cam.height1 = 0;
    cam.heightDamping1 = 4;
    auto call = [&cam](void (Perencamera::*op)()) {
        host::Ref<Perencamera> ref(&cam);
        return [ref, op] { if (ref) (ref.get()->*op)(); };
    };
    for (const char* state : {"start", "again"}) {
        clips.events.push_back({state, 0.1f, call(&Perencamera::HidemapItro)});
        clips.events.push_back({state, 0.2f, call(&Perencamera::StartMuvingBus)});
        clips.events.push_back({state, 1.4f, call(&Perencamera::OpenUIAnimation)});
        clips.events.push_back({state, kMoveSeconds, call(&Perencamera::playallgame)});
    }
    clips.events.insert(clips.events.begin(), {"again", 0.05f, call(&Perencamera::locktheagain)});

    // The look-at target, before the body: the body turns toward where it is this frame.
    host::GameObject& look = s.createObject("LookAtTarget");
    auto& lock = look.addComponent<TagetLockAT>();
    lock.TAGETPLAYER = runner;
    lock.height = kLookAtHeight;
    if (runner) look.transform().setPosition(runner->transform().position() + vec3(0, lock.height, 0));

    host::GameObject& body = s.createObject("Camera Body", &point);
    auto& rig = body.addComponent<Camerafolow>();
    rig.folowtofly = &point;
    rig.tagetlockat = &look;
    body.transform().lookAt(look.transform().position());

    // The shop's previews first: the shop takes the body's third child as its camera.
    buildShopStands(s, body);
    host::GameObject& lens = s.createObject("Main Camera", &body);
    lens.tag = "MainCamera";
    auto& lift = lens.addComponent<host::Animator>();
    lift.clips["rise"] = lensRise();
    lift.play("menu");
    host::Ref<host::Animator> pointClips(&clips);
    lift.transitions = {{"menu", "rise", [pointClips](const host::Animator&) { return pointClips && pointClips->getBool(anim::play); }}};
    // The eye rises over the pursuer before the lens tilts to frame the runner.
    auto& over = lens.addComponent<LensOverPursuer>();
    over.pursuer = s.findAny("Chaser");
    lens.addComponent<LensFraming>();
    auto& view = lens.addComponent<host::Camera>();
    // The dash widens the view from exactly 75 and back.
    view.fieldOfView = 75;
    // A run's depth from the start, so the menu sees as far before a shop
    // visit as after it; just past the end of the fog, beyond which there is
    // nothing to see.
    static_assert(goodCPU::kFarClip > kFogEnd);
    view.farClipPlane = goodCPU::kFarClip;
    // The shop's orthographic view: two units tall, the previews about half of it.
    view.orthographicSize = 1;
    followLens(body, lens);

    cam.EffctsFly = &buildFlightStreaks(s, lens);
    rig.Effects = burstTemplate();

    host::GameObject& shadow = s.createObject("PlayerShadow");
    shadow.addComponent<shader>().playertaget = runner;
    host::GameObject& disc = s.createObject("blob", &shadow);
    // Just over the sleepers, under the rails' tops.
    disc.transform().setLocalPosition(vec3(0, 0.27f, 0));
    disc.addComponent<host::MeshRenderer>(art::cachedMesh("blobShadow", [] { return blob(0.55f, 20); }),
                                          vec4(0.02f, 0.02f, 0.03f, 0.999f));
    shadow.addComponent<BlobShadow>().disc = &disc;
    registerCameraProbes();
}

} // namespace scene
