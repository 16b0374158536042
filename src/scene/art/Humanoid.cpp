/*
 * Turns a HumanoidLook into a tree of jointed objects with low-poly meshes. skeletonFor derives
 * the lengths from the look, and the mesh builders and buildHumanoid share those measures, so the
 * parts meet at the pivots. A builder draws its part in the space of its own joint, with the pivot
 * at the origin. buildHumanoid makes a full and a plain version through a cache keyed by the
 * look's name, then hangs the objects from the hips outward, a parent before its children. The
 * object names have to agree with the path table at the top, by which a pose finds the joints
 * again.
 */
#include "scene/art/Humanoid.h"

#include <algorithm>
#include <utility>

#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

namespace art {

namespace {

// Both views point at string literals, so what jointPath and jointName return stays valid for the
// whole run.
struct JointInfo {
    std::string_view path, name;
};
// The rows stand in the order of the Joint enumerators, because jointPath and jointName use the
// enumerator's value as the index. A new joint needs its row at the same position and a larger
// kJointCount; a row left out would leave an empty path at the end without a compile error.
constexpr std::array<JointInfo, kJointCount> kJoints{{
    {"Hips", "Hips"},
    {"Hips/Torso", "Torso"},
    {"Hips/Torso/Head", "Head"},
    {"Hips/Torso/UpperArmL", "UpperArmL"},
    {"Hips/Torso/UpperArmL/LowerArmL", "LowerArmL"},
    {"Hips/Torso/UpperArmR", "UpperArmR"},
    {"Hips/Torso/UpperArmR/LowerArmR", "LowerArmR"},
    {"Hips/UpperLegL", "UpperLegL"},
    {"Hips/UpperLegL/LowerLegL", "LowerLegL"},
    {"Hips/UpperLegR", "UpperLegR"},
    {"Hips/UpperLegR/LowerLegR", "LowerLegR"},
}};

// Figures are drawn plainer from this far off, and cast their plainer
// versions always: the shadow map's texels are too coarse for the rest.
constexpr float kFarFigure = 40;

/// The parts of a figure in full or plain: plain has square edges, pointed
/// caps on the limbs and no face or badge (a few pixels at most from afar,
/// less than a texel in the shadow).
struct Detail {
    bool plain = false;
    /// A plain block is pulled in half its bevel, between the bevel's edges and
    /// its faces: it casts the same shadow without shading the full part's edges.
    Mesh block(const vec3& size, float bevel, const vec4& color) const {
        // Taking one bevel off a dimension moves its two faces in by half a bevel each. The cap at
        // 0.49 of the smallest side keeps thin blocks from vanishing: a 0.04 thick patch with
        // bevel 0.015 becomes 0.025, and even a huge bevel would leave it 0.0204.
        return plain ? box(size - vec3(std::min(bevel, 0.49f * std::min({size.x, size.y, size.z}))), color)
                     : bevelBox(size, bevel, color);
    }
    int rings(int full) const { return plain ? 1 : full; }
};

/// A limb segment hanging from its joint down to the next one; the round ends
/// overlap the neighbours so bent joints show no gap.
Mesh limb(float radius, float length, const vec4& color, Detail d) {
    Mesh m;
    // The middle lies half a length below the joint, and the extra 2 * radius carries the ends
    // past the joints above and below.
    m.append(capsule(radius, length + 2 * radius, 8, d.rings(2), color), place({0, -length / 2, 0}));
    return m;
}

Mesh pelvisMesh(const HumanoidLook& l, const Skeleton& s, Detail d) {
    Mesh out;
    // Half the width is hipX + 1.2 limb radii, just over the outer side of the thighs, which have
    // radius 1.15 limb around hipX. At height and build 1 that is 0.161 against 0.158.
    out.append(d.block(vec3(2 * s.hipX + 2.4f * s.limb, 0.2f * l.height, 0.2f * l.height * l.build), 0.03f, l.legs),
               place({0, -0.03f * l.height, 0}));
    if (l.headwear == Headwear::BearEars)  // the suit's stubby tail
        out.append(sphere(0.065f * l.height * l.build, 8, d.rings(4), l.accent), place({0, -0.02f * l.height, -0.11f * l.height * l.build}));
    if (l.skirt)
        out.append(frustum(s.hipX + 2.6f * s.limb, s.hipX + 1.4f * s.limb, 0.26f * l.height, 10, l.accent),
                   place({0, -0.1f * l.height, 0}));
    return out;
}

Mesh torsoMesh(const HumanoidLook& l, const Skeleton& s, Detail d) {
    // The sides lie 0.6 limb radii inside the shoulder pivots, so an upper arm of one limb radius
    // sinks 0.4 radii into the chest and shows no gap. At height and build 1 the side is at 0.212
    // and the arm's inner edge at 0.19.
    const float w = 2 * (s.shoulderX - s.limb * 0.6f), depth = 0.25f * l.height * l.build;
    Mesh m;
    // Wider at the chest than at the waist: two stacked blocks.
    m.append(d.block({w * 0.86f, s.torso * 0.5f, depth * 0.9f}, 0.04f, l.top), place({0, s.torso * 0.25f, 0}));
    // The chest block covers 0.425 to 0.975 of the torso's length and the waist block 0 to 0.5.
    // The overlap closes the seam between them.
    m.append(d.block({w, s.torso * 0.55f, depth}, 0.05f, l.top), place({0, s.torso * 0.7f, 0}));
    if (l.headwear == Headwear::BearEars) {
        m.append(d.block({w * 0.5f, s.torso * 0.5f, 0.04f}, 0.015f, l.accent), place({0, s.torso * 0.45f, depth * 0.45f}));
    } else {
        // Slightly wider and deeper than the chest, so the band's faces lie outside the chest's
        // instead of in the same plane, where they would flicker.
        m.append(box({w * 1.01f, 0.07f * l.height, depth * 1.02f}, l.accent), place({0, s.torso * 0.72f, 0}));
    }
    if (l.hood)
        // Tilted: square corners would stand out of the full part.
        m.append(bevelBox({w * 0.55f, 0.13f * l.height, 0.09f * l.height}, 0.03f, l.top * vec4(0.8f, 0.8f, 0.8f, 1)),
                 place({0, s.torso * 0.9f, -depth * 0.5f - 0.02f * l.height}, {-15, 0, 0}));
    if (l.belt) {
        // At 0.9 and 0.95 of the chest's measures the belt stands just outside the waist block,
        // which has 0.86 and 0.9.
        m.append(box({w * 0.9f, 0.06f * l.height, depth * 0.95f}, palette::barrierBlack), place({0, 0.03f * l.height, 0}));
        if (!d.plain) {
            m.append(box({0.07f, 0.05f, 0.02f}, palette::coinGold), place({0, 0.03f * l.height, depth * 0.48f}));
            m.append(box({0.06f, 0.07f, 0.02f}, palette::coinGold), place({-w * 0.25f, s.torso * 0.78f, depth * 0.5f}));
        }
    }
    return m;
}

Mesh headMesh(const HumanoidLook& l, const Skeleton& s, Detail d) {
    const float h = s.headSize;
    const float cy = 0.06f * l.height + 0.14f * h;  // centre of the head above the neck pivot
    // The head block is 0.28 head sizes tall, so cy lies half of that above its underside, which
    // stays 0.06 heights above the neck pivot however large the head is. With height and head at
    // 1, cy is 0.20 and top is 0.34. Headwear is placed from these two values and follows the
    // head's size.
    const float top = cy + 0.14f * h;
    const bool bear = l.headwear == Headwear::BearEars;
    // A bear's face is fur and takes the hair colour; the neck below it keeps the skin colour.
    const vec4 face = bear ? l.hair : l.skin;
    Mesh m;
    m.append(cylinder(0.055f * l.height * l.build, 0.12f * l.height, 8, l.skin), place({0, 0.04f * l.height, 0}));
    m.append(d.block(vec3(0.26f, 0.28f, 0.26f) * h, 0.05f * h, face), place({0, cy, 0}));
    for (float side : {-1.0f, 1.0f})
        if (!d.plain)
            m.append(box(vec3(0.04f, 0.05f, 0.02f) * h, palette::eye), place(vec3(side * 0.06f, 0.02f, 0.125f) * h + vec3(0, cy, 0)));
    if (!bear && !d.plain)
        m.append(box(vec3(0.07f, 0.018f, 0.02f) * h, l.skin * vec4(0.62f, 0.42f, 0.4f, 1)),
                 place(vec3(0, -0.075f, 0.124f) * h + vec3(0, cy, 0)));

    // There is no default case, so a new Headwear value without a case here gives a bare head.
    // Pieces that sit on the crown are measured from top, those on the face and nape from cy.
    switch (l.headwear) {
    case Headwear::None:
        m.append(box(vec3(0.27f, 0.07f, 0.27f) * h, l.hair), place({0, top - 0.02f * h, 0}));
        break;
    case Headwear::Cap:
        // Hair from under the cap down to the nape, and over the ears.
        m.append(box(vec3(0.27f, 0.17f, 0.07f) * h, l.hair), place(vec3(0, 0.01f, -0.105f) * h + vec3(0, cy, 0)));
        for (float side : {-1.0f, 1.0f})
            m.append(box(vec3(0.02f, 0.08f, 0.12f) * h, l.hair), place(vec3(side * 0.13f, 0.05f, -0.05f) * h + vec3(0, cy, 0)));
        m.append(d.block(vec3(0.28f, 0.1f, 0.28f) * h, 0.03f * h, l.accent), place({0, top - 0.01f * h, 0}));
        m.append(bevelBox(vec3(0.25f, 0.035f, 0.17f) * h, 0.01f * h, l.accent), place(vec3(0, -0.055f, 0.19f) * h + vec3(0, top, 0), {8, 0, 0}));
        // Its centre lies on the upper face of the full cap, 0.04 head sizes above top, so half of
        // the button shows.
        m.append(sphere(0.025f * h, 6, d.rings(4), palette::barrierWhite), place({0, top + 0.04f * h, 0}));
        break;
    case Headwear::Ponytail:
        m.append(d.block(vec3(0.285f, 0.1f, 0.285f) * h, 0.03f * h, l.hair), place({0, top - 0.02f * h, 0}));
        m.append(box(vec3(0.285f, 0.24f, 0.07f) * h, l.hair), place(vec3(0, 0.01f, -0.11f) * h + vec3(0, cy, 0)));
        for (float side : {-1.0f, 1.0f})
            m.append(box(vec3(0.04f, 0.2f, 0.2f) * h, l.hair), place(vec3(side * 0.135f, 0.02f, -0.03f) * h + vec3(0, cy, 0)));
        m.append(sphere(0.045f * h, 6, d.rings(4), l.accent), place(vec3(0, 0.06f, -0.16f) * h + vec3(0, cy, 0)));
        m.append(capsule(0.05f * h, 0.3f * h, 6, d.rings(2), l.hair), place(vec3(0, -0.06f, -0.2f) * h + vec3(0, cy, 0), {-20, 0, 0}));
        break;
    case Headwear::BearEars:
        for (float side : {-1.0f, 1.0f}) {
            m.append(sphere(0.065f * h, 8, d.rings(4), l.hair), place(vec3(side * 0.12f, 0, 0) * h + vec3(0, top - 0.01f * h, 0)));
            // The 90 degree turn lays the cylinder's axis along z, which makes the inner ear a
            // disc facing forward.
            m.append(cylinder(0.035f * h, 0.02f * h, 8, l.accent),
                     place(vec3(side * 0.12f, 0, 0.05f) * h + vec3(0, top - 0.01f * h, 0), {90, 0, 0}));
        }
        m.append(d.block(vec3(0.13f, 0.09f, 0.06f) * h, 0.02f * h, l.accent), place(vec3(0, -0.06f, 0.14f) * h + vec3(0, cy, 0)));
        m.append(box(vec3(0.05f, 0.03f, 0.02f) * h, palette::eye), place(vec3(0, -0.04f, 0.175f) * h + vec3(0, cy, 0)));
        break;
    case Headwear::PeakedCap:
        m.append(box(vec3(0.27f, 0.08f, 0.27f) * h, l.hair), place({0, top - 0.04f * h, 0}));
        m.append(frustum(0.15f * h, 0.18f * h, 0.12f * h, 10, l.top), place({0, top + 0.04f * h, 0}));
        m.append(cylinder(0.152f * h, 0.035f * h, 10, palette::barrierBlack), place({0, top, 0}));
        m.append(box(vec3(0.22f, 0.02f, 0.1f) * h, palette::barrierBlack), place(vec3(0, -0.01f, 0.17f) * h + vec3(0, top, 0), {-12, 0, 0}));
        m.append(box(vec3(0.05f, 0.05f, 0.02f) * h, palette::coinGold), place(vec3(0, 0.05f, 0.16f) * h + vec3(0, top, 0)));
        m.append(box(vec3(0.12f, 0.025f, 0.02f) * h, l.hair), place(vec3(0, -0.06f, 0.13f) * h + vec3(0, cy, 0)));
        break;
    }
    return m;
}

Mesh lowerArmMesh(const HumanoidLook& l, const Skeleton& s, bool sleeve, Detail d) {
    Mesh m = limb(s.limb * 0.9f, s.lowerArm, sleeve ? l.top : l.skin, d);
    // The hand is part of the forearm's mesh, since there is no wrist joint to bend. The HandL and
    // HandR objects are bare points inside this block.
    m.append(d.block(vec3(1.9f, 2.2f, 1.5f) * s.limb, 0.3f * s.limb, l.skin), place({0, -s.lowerArm - s.hand * 0.5f, 0}));
    return m;
}

Mesh lowerLegMesh(const HumanoidLook& l, const Skeleton& s, Detail d) {
    Mesh m = limb(s.limb * 0.95f, s.shin - 0.04f * l.height, l.skirt ? l.skin : l.legs, d);
    const float foot = s.hipY - s.thigh - s.shin;  // ankle to sole
    // The shoe reaches from 0.2 foot above the ankle to exactly 1 foot below it, which is the
    // level of the soles. The shift along z leaves the heel 0.08 heights behind the ankle and puts
    // the toe 0.18 ahead.
    m.append(d.block({s.limb * 2.4f, foot * 1.2f, 0.26f * l.height}, 0.02f, l.shoes),
             place({0, -s.shin - foot * 0.4f, 0.05f * l.height}));
    // A little wider and longer than the shoe and 0.025 foot lower, so that its faces do not
    // coincide with the shoe's.
    m.append(box({s.limb * 2.45f, foot * 0.35f, 0.265f * l.height}, palette::sole),
             place({0, -s.shin - foot * 0.85f, 0.05f * l.height}));
    return m;
}

// Creates a child object at `at`, in the parent's space. With the default empty pair it gets no
// renderer and serves as a bare point, as the hands and the grab point do.
host::GameObject& joint(host::Scene& scene, host::GameObject& parent, std::string_view name, const vec3& at,
                        const std::pair<MeshPtr, MeshPtr>& meshes = {}) {
    host::GameObject& o = scene.createObject(std::string(name), &parent);
    o.transform().setLocalPosition(at);
    // Figures cast shadows: the shadow on the ground shows how high a jump goes.
    if (meshes.first) {
        auto& r = o.addComponent<host::MeshRenderer>(meshes.first);
        r.castShadows = true;
        r.farMesh = meshes.second;
        r.farDistance = kFarFigure;
    }
    return o;
}

} // namespace

std::string_view jointPath(Joint j) { return kJoints[static_cast<std::size_t>(j)].path; }
std::string_view jointName(Joint j) { return kJoints[static_cast<std::size_t>(j)].name; }

// Lengths grow with height alone, while hip spacing and limb radius also grow with build. At
// height, build and head 1 the figure measures 0.87 to the hips, 0.03 to the waist, 0.5 to the
// neck and 0.34 to the top of the head, 1.74 in all.
Skeleton skeletonFor(const HumanoidLook& l) {
    const float h = l.height, b = l.build;
    Skeleton s{};
    s.thigh = 0.42f * h;
    s.shin = 0.38f * h;
    // The last term is the ankle's height above the ground. lowerLegMesh gets it back by
    // subtraction to size the foot, so changing it here keeps the soles on the ground.
    s.hipY = s.thigh + s.shin + 0.07f * h;
    s.hipX = 0.095f * h * b;
    s.torso = 0.5f * h;
    // Only part of the shoulder's width follows build: at height 1, going from build 1 to 1.2
    // moves the shoulder from 0.245 to 0.285.
    s.shoulderX = (0.2f * b + 0.045f) * h;
    s.shoulderY = s.torso - 0.07f * h;
    s.upperArm = 0.27f * h;
    s.lowerArm = 0.23f * h;
    s.hand = 0.09f * h;
    s.limb = 0.055f * h * b;
    s.headSize = l.head * h;
    return s;
}

host::GameObject& buildHumanoid(host::Scene& scene, const HumanoidLook& look, host::GameObject* parent, float footLift) {
    const Skeleton s = skeletonFor(look);
    // The look's name is the only thing that tells cached meshes apart. Two looks that differ in
    // colours or measures need different names, or the second would draw the first one's parts.
    const std::string key = look.name + "/";
    // A part in full and plain.
    auto mesh = [&](const char* part, auto build) {
        // The plain version needs a key of its own, or the cache would hand back the full mesh for
        // it.
        return std::pair{cachedMesh(key + part, [&] { return build(Detail{}); }),
                         cachedMesh(key + part + "/plain", [&] { return build(Detail{true}); })};
    };
    const bool sleeves = look.headwear == Headwear::BearEars || look.headwear == Headwear::PeakedCap;

    host::Scene::Build batch(scene);
    host::GameObject& root = scene.createObject(look.name, parent);
    // The foot lift is added at the hips only. The root stays where it is while the whole figure
    // hangs higher.
    host::GameObject& hips = joint(scene, root, "Hips", {0, s.hipY + footLift, 0}, mesh("pelvis", [&](Detail d) { return pelvisMesh(look, s, d); }));
    host::GameObject& torso = joint(scene, hips, "Torso", {0, 0.03f * look.height, 0}, mesh("torso", [&](Detail d) { return torsoMesh(look, s, d); }));
    joint(scene, torso, "Head", {0, s.torso, 0}, mesh("head", [&](Detail d) { return headMesh(look, s, d); }));
    // Arm and leg meshes are made once and used on both sides, so their shapes must stay symmetric
    // in x.
    const auto upperArm = mesh("upperarm", [&](Detail d) { return limb(s.limb, s.upperArm, look.top, d); });
    const auto lowerArm = mesh("lowerarm", [&](Detail d) { return lowerArmMesh(look, s, sleeves, d); });
    const auto upperLeg = mesh("upperleg", [&](Detail d) { return limb(s.limb * 1.15f, s.thigh, look.skirt ? look.skin : look.legs, d); });
    const auto lowerLeg = mesh("lowerleg", [&](Detail d) { return lowerLegMesh(look, s, d); });
    for (float side : {-1.0f, 1.0f}) {
        const char* tag = side < 0 ? "L" : "R";
        host::GameObject& upper = joint(scene, torso, std::string("UpperArm") + tag, {side * s.shoulderX, s.shoulderY, 0}, upperArm);
        host::GameObject& lower = joint(scene, upper, std::string("LowerArm") + tag, {0, -s.upperArm, 0}, lowerArm);
        // The point lies 0.6 of a hand beyond the wrist. HumanoidPose takes its distance from the
        // elbow as the forearm's length when it reaches for a goal.
        joint(scene, lower, std::string("Hand") + tag, {0, -s.lowerArm - s.hand * 0.6f, 0});
        // Legs hang from the hips rather than the torso, so bending or twisting the torso leaves
        // them alone.
        host::GameObject& thigh = joint(scene, hips, std::string("UpperLeg") + tag, {side * s.hipX, 0, 0}, upperLeg);
        joint(scene, thigh, std::string("LowerLeg") + tag, {0, -s.thigh, 0}, lowerLeg);
    }
    // In front of the chest: a caught runner is turned to face the pursuer.
    joint(scene, torso, "GrabPoint", {0, s.shoulderY * 0.85f, 0.17f * look.height * look.build});
    return root;
}

} // namespace art
