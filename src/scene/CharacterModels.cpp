#include "scene/CharacterModels.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Boards.h"
#include "scene/art/Characters.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runner/AnimationFlags.h"
#include "runstate/Tags.h"

using host::vec3;
using GameObjectRef = host::Ref<host::GameObject>;

namespace scene {

namespace {
host::GameObject& child(host::Scene& s, host::GameObject& parent, const char* name, const vec3& local) {
    host::GameObject& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(local);
    return o;
}

// A holder with the three boards under it, only the selected one shown.
host::GameObject& boardHolder(host::Scene& s, host::GameObject& parent, const char* name, const vec3& local) {
    host::GameObject& holder = child(s, parent, name, local);
    for (std::string_view board : art::kBoardNames) art::buildBoard(s, board, &holder);
    return holder;
}

struct Character {
    const char* name;
    GameObjectRef Playermuving::*board;
    GameObjectRef Playermuving::*holder;
    GameObjectRef Playermuving::*footLeft;
    GameObjectRef Playermuving::*footRight;
};

constexpr Character kCharacters[] = {
    {names::nvchinh, &Playermuving::van, &Playermuving::vantranform, &Playermuving::tagettranformgiayleft,
     &Playermuving::tagettranformgiayright},
    {names::nvgirl, &Playermuving::vangirl, &Playermuving::vantranformgirl, &Playermuving::tagettranformgiayleftgirl,
     &Playermuving::tagettranformgiayrightgirl},
    {names::nvgau, &Playermuving::vangau, &Playermuving::vantranformgau, &Playermuving::tagettranformgiayleftgau,
     &Playermuving::tagettranformgiayrightgau},
};

void buildCharacter(host::Scene& s, host::GameObject& runner, Playermuving& p, const Character& c) {
    // The game opens in the menu, so the model starts in the menu pose; a run
    // start puts it one unit below the runner's centre, on the track.
    host::GameObject& model = art::buildCharacter(s, c.name, &runner, modelFootLift());
    model.transform().setPosition(Playermuving::menuPose);
    model.tag = tags::Player;
    // In the menu the model faces the camera; a run start turns it round.
    model.transform().setLocalEulerAngles(vec3(0, 180, 0));
    // Only the selected character is switched on, when the runner starts.
    model.setActive(false);
    auto& anim = *model.getComponent<host::Animator>();
    anim.declare(kRunnerFlags);
    anim.declare(kRunnerPowerupFlags);
    auto& ik = model.addComponent<IKanimation>();
    ik.animationPlayer = &anim;
    ik.positionRighHand = &child(s, model, "handright", vec3(0.35f, 1.35f, -0.25f));
    ik.positionLeftHand = &child(s, model, "handleft", vec3(-0.35f, 1.35f, -0.25f));
    ik.positionmangnetl = &child(s, model, "handmagnet", vec3(0.4f, 1.2f, 0.45f));

    // The sneakers' anchors at the ankles, so that they follow the legs.
    const float shin = art::skeletonFor(*art::characterLook(c.name)).shin;
    p.*c.footLeft = &child(s, *model.findChild(art::jointPath(art::Joint::LowerLegL)), "footleft", vec3(0, -shin, 0));
    p.*c.footRight = &child(s, *model.findChild(art::jointPath(art::Joint::LowerLegR)), "footright", vec3(0, -shin, 0));
    host::GameObject& board = boardHolder(s, model, "board", vec3(0));
    board.setActive(false);
    p.*c.board = &board;
    p.*c.holder = &board;
    p.Allplayer.emplace_back(&model);
}
} // namespace

float modelFootLift() {
    return 1 + Playermuving::standingShape.center.y - Playermuving::standingShape.height / 2;
}

void buildCharacterModels(host::Scene& s, host::GameObject& runner) {
    auto* p = runner.getComponent<Playermuving>();
    if (!p) return;
    for (const Character& c : kCharacters) buildCharacter(s, runner, *p, c);
    if (p->downvan) {
        boardHolder(s, *p->downvan, "boards", vec3(0));
        p->vantranformdown = p->downvan->findChild("boards");
    }
    // Props beside the menu pose, cleared away when a run starts.
    p->biinhxit1 = &s.createObject("biinhxit1");
    p->biinhxit1->transform().setPosition(Playermuving::menuPose + vec3(-1.6f, 0, 0.8f));
    // The menu pose stands higher than the track: a low plinth under it carries
    // the model's feet, and goes with the props.
    const float plinthTop = Playermuving::menuPose.y + modelFootLift();
    const float plinthBottom = -0.2f;  // sunk into the grass
    host::GameObject& plinth = s.createObject("menuplinth", p->biinhxit1.get());
    plinth.transform().setPosition(
        vec3(Playermuving::menuPose.x, (plinthTop + plinthBottom) / 2, Playermuving::menuPose.z));
    plinth.addComponent<host::MeshRenderer>(art::cachedMesh("menu/plinth", [=] {
        return art::cylinder(0.75f, plinthTop - plinthBottom, 20, art::palette::concrete);
    }));
    p->biinhxit2 = &s.createObject("biinhxit2");
    p->biinhxit2->transform().setPosition(Playermuving::menuPose + vec3(1.6f, 0, 0.8f));
}

} // namespace scene
