/*
 * Describes the runners and the pursuer as sets of colours and proportions, and turns such a
 * description into a posed figure. The looks are built once and kept for the life of the program;
 * buildCharacter and buildPursuer hand one to posed, which builds the body, settles which
 * animation controller drives it and adds the pose that reads that controller.
 */
#include "scene/art/Characters.h"

#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "scene/art/HumanoidPose.h"
#include "scene/art/Palette.h"

namespace art {

namespace {

// The six colours have the same type, so the compiler does not notice a swapped pair: keep the
// order skin, hair, top, accent, legs, shoes. Fields not set here keep the struct's defaults until
// the caller changes them.
HumanoidLook look(std::string name, std::uint32_t skin, std::uint32_t hair, std::uint32_t top, std::uint32_t accent,
                  std::uint32_t legs, std::uint32_t shoes, Headwear headwear) {
    HumanoidLook l;
    l.name = std::move(name);
    l.skin = srgb(skin);
    l.hair = srgb(hair);
    l.top = srgb(top);
    l.accent = srgb(accent);
    l.legs = srgb(legs);
    l.shoes = srgb(shoes);
    l.headwear = headwear;
    return l;
}

// The main runner must stay first, because buildCharacter falls back to element 0. The array is
// static, so the pointers characterLook gives out stay valid.
const std::array<HumanoidLook, 3>& looks() {
    static const std::array<HumanoidLook, 3> all = [] {
        // The main runner: red hoodie, blue cap, jeans.
        HumanoidLook chinh = look("nvchinh", 0xf2c7a5, 0x3b2a20, 0xe0483a, 0x2f6fd0, 0x34507a, 0xf5c518, Headwear::Cap);
        chinh.hood = true;
        // Smaller and slimmer: teal top, pink skirt, dark ponytail.
        HumanoidLook girl = look("nvgirl", 0xd9a27b, 0x2a1d3a, 0x26b3a6, 0xff5fa2, 0x2b2b3a, 0xff5fa2, Headwear::Ponytail);
        girl.skirt = true;
        girl.height = 0.94f;
        girl.build = 0.86f;
        // The head factor is multiplied by the height: 1.06 * 0.94 is about 0.996, so her head
        // stays almost full size on a smaller body.
        girl.head = 1.06f;
        // A bear suit: broad, round ears, a pale belly and muzzle.
        HumanoidLook gau = look("nvgau", 0x9a6a40, 0x8a5a33, 0x8a5a33, 0xe8c9a0, 0x7a4e2c, 0x3a2a20, Headwear::BearEars);
        gau.build = 1.22f;
        gau.head = 1.18f;
        return std::array<HumanoidLook, 3>{chinh, girl, gau};
    }();
    return all;
}

host::GameObject& posed(host::Scene& scene, const HumanoidLook& l, host::GameObject* parent, float footLift,
                        const PoseRules& rules, host::Animator* controller = nullptr) {
    host::Scene::Build batch(scene);
    host::GameObject& root = buildHumanoid(scene, l, parent, footLift);
    // The controller before the pose: late updates run in creation order, so
    // the pose sees this frame's state.
    host::Animator* animator = controller;
    // The rules are applied only to a controller made here; one passed in is used as it is.
    if (!animator) {
        animator = &root.addComponent<host::Animator>();
        addPoseTransitions(*animator, rules);
    }
    root.addComponent<HumanoidPose>().animator = animator;
    return root;
}

} // namespace

const HumanoidLook* characterLook(std::string_view name) {
    for (const HumanoidLook& l : looks())
        if (l.name == name) return &l;
    return nullptr;
}

const HumanoidLook& pursuerLook() {
    static const HumanoidLook l = [] {
        HumanoidLook p = look("Pursuer", 0xe0b48f, 0x5a5048, 0x23355c, 0xc9d6ea, 0x1c2947, 0x202020, Headwear::PeakedCap);
        p.belt = true;
        p.height = 1.12f;
        p.build = 1.35f;
        return p;
    }();
    return l;
}

host::GameObject& buildCharacter(host::Scene& scene, std::string_view name, host::GameObject* parent, float footLift) {
    const HumanoidLook* known = characterLook(name);
    // Works on a copy, so that renaming it leaves the shared look alone. The new name becomes both
    // the root object's name and the prefix of the figure's mesh cache keys.
    HumanoidLook l = known ? *known : looks()[0];
    l.name = std::string(name);
    return posed(scene, l, parent, footLift, runnerPoseRules());
}

host::GameObject& buildPursuer(host::Scene& scene, host::GameObject* parent, float footLift, host::Animator* controller) {
    return posed(scene, pursuerLook(), parent, footLift, pursuerPoseRules(), controller);
}

} // namespace art
