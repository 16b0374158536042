#include "scene/ChaserContent.h"

#include <string>

#include "cameras/folow.h"
#include "chaser/ChaserProbes.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "runner/checkposisonplayer.h"
#include "runstate/Tags.h"
#include "scene/CharacterModels.h"
#include "scene/PursuerFigure.h"
#include "scene/art/Characters.h"
#include "scene/art/HumanoidPose.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

using host::vec3;

namespace scene {

namespace {
// Keeps the warning light on the cap whatever the pose does with the head. It runs
// after the figure's pose, which is set in the late update too.
class OnTheHead : public host::Component {
public:
    host::Ref<host::GameObject> head;
    vec3 offset{0};  ///< from the head joint, in its own axes

    void lateUpdate() override {
        if (!head) return;
        const host::Transform& h = head->transform();
        transform().setPosition(h.position() + h.rotation() * offset);
        transform().setRotation(h.rotation());
    }
};

// The warning light flashes: its glow and its bright dome on for a quarter of
// a second, off for the next, while the light is shown.
class FlashingLamp : public host::Component {
public:
    host::Ref<host::MeshRenderer> dome;
    host::Ref<host::GameObject> glow;
    static constexpr float kHalfPeriod = 0.25f;  ///< seconds on, then seconds off

    void onEnable() override { set(true); }
    void update() override {
        clock_ += host::time().deltaTime();
        if (clock_ < kHalfPeriod) return;
        clock_ = 0;
        set(!on_);
    }

private:
    void set(bool on) {
        on_ = on;
        clock_ = 0;
        // Brighter than white when lit: it reads as a light whatever the sun does.
        if (dome) dome->color = on ? host::vec4(3, 3, 3, 1) : host::vec4(0.35f, 0.35f, 0.35f, 1);
        if (glow) glow->setActive(on);
    }
    float clock_ = 0;
    bool on_ = false;
};

host::GameObject* grabPoint(host::GameObject* runner, const char* character) {
    return runner ? runner->findChild(std::string(character) + "/" + kGrabPoint) : nullptr;
}

void buildChaser(host::Scene& s, host::GameObject* runner) {
    // The chaser's object carries the chase and the controller; the figure drawn
    // for it is a child that PursuerFigure keeps on its feet and out of trains.
    host::GameObject& chaser = s.createObject("Chaser");
    chaser.transform().setPosition(vec3(0, 0, -folow::distance));
    auto& controller = chaser.addComponent<host::Animator>();
    art::addPoseTransitions(controller, art::pursuerPoseRules());
    // Set by the chaser and by its drawn figure ("moving").
    controller.declare({"play", "cut", "jump", "moving"});

    auto& ik = chaser.addComponent<IkEmty>();
    ik.animationPlayer = &controller;
    ik.positionmangnetl = grabPoint(runner, names::nvchinh);
    ik.positionmangnetlgirl = grabPoint(runner, names::nvgirl);
    ik.positionmangnetlgau = grabPoint(runner, names::nvgau);

    auto& follower = chaser.addComponent<folow>();
    follower.target = runner;
    // Level with the runner's model.
    follower.height = -1;
    chaser.addComponent<emty>().playertaget = runner;

    // Late updates run in creation order: the follower, then where the figure
    // is drawn, then its pose, then the light on its cap.
    auto& drawing = chaser.addComponent<PursuerFigure>();
    host::GameObject& figure = art::buildPursuer(s, &chaser, modelFootLift(), &controller);
    drawing.figure = &figure;
    drawing.runner = runner;
    drawing.animator = &controller;
    drawing.footLift = modelFootLift();
    drawing.runnerFeetDrop = 1 - modelFootLift();

    // A warning light on the cap, lit while the chaser is close behind the runner.
    const art::HumanoidLook& look = art::pursuerLook();
    const art::Skeleton bones = art::skeletonFor(look);
    const float neck = modelFootLift() + bones.hipY + 0.03f * look.height + bones.torso;
    const float capTop = neck + 0.06f * look.height + 0.38f * bones.headSize;
    host::GameObject& con = s.createObject(names::pCylinder17, &chaser);
    con.transform().setLocalPosition(vec3(0, capTop + 0.1f, 0));
    // A police lamp: a dark base, a red dome and a soft red glow around it.
    con.addComponent<host::MeshRenderer>(art::cachedMesh("pCylinder17/base", [] {
        return art::cylinder(0.1f, 0.05f, 12, art::srgb(0x23252b));
    }));
    host::GameObject& dome = s.createObject("dome", &con);
    dome.transform().setLocalPosition(vec3(0, 0.025f, 0));
    auto& domeLook = dome.addComponent<host::MeshRenderer>(art::cachedMesh("pCylinder17/dome", [] {
        return art::capsule(0.075f, 0.2f, 12, 3, art::srgb(0xff3b30));
    }));
    host::GameObject& glow = s.createObject("glow", &con);
    glow.transform().setLocalPosition(vec3(0, 0.09f, 0));
    glow.addComponent<host::MeshRenderer>(art::cachedMesh("pCylinder17/glow", [] {
        return art::sphere(0.26f, 12, 8, art::srgb(0xff5a40, 0.3f));
    }));
    auto& flash = con.addComponent<FlashingLamp>();
    flash.dome = &domeLook;
    flash.glow = &glow;
    auto& onHead = con.addComponent<OnTheHead>();
    onHead.head = figure.findChild("Hips/Torso/Head");
    onHead.offset = vec3(0, capTop + 0.1f - neck, 0);
    con.setActive(false);
}
} // namespace

void buildChaserContent(host::Scene& s) {
    host::GameObject* runner = s.findAny(names::Player);
    if (runner) buildCharacterModels(s, *runner);
    buildChaser(s, runner);

    // Level with the runner during a run; it keeps its own x.
    host::GameObject& level = s.createObject("checkposisonplayer");
    level.addComponent<checkposisonplayer>().taget = runner;

    registerChaserProbes();
}

} // namespace scene
