#pragma once
// A jointed low-poly figure. The root stands with its feet at the origin (or
// `footLift` above it) facing +z; every joint is a child object whose origin is
// the joint's pivot, so a rotation bends the limb about the joint:
//
//   root
//   └ Hips                       pelvis, moved by crouching poses
//     ├ Torso                    waist pivot
//     │ ├ Head                   neck pivot
//     │ ├ UpperArmL ─ LowerArmL ─ HandL   shoulder, elbow, palm point
//     │ ├ UpperArmR ─ LowerArmR ─ HandR
//     │ └ GrabPoint              where another figure takes hold (before the chest)
//     ├ UpperLegL ─ LowerLegL    hip, knee
//     └ UpperLegR ─ LowerLegR
//
// L is the figure's left, at -x. Limbs hang along -y at rest.
#include <array>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace host { class Scene; }

namespace art {

enum class Joint { Hips, Torso, Head, UpperArmL, LowerArmL, UpperArmR, LowerArmR, UpperLegL, LowerLegL, UpperLegR, LowerLegR };
inline constexpr std::size_t kJointCount = 11;
/// Path of a joint below the root ("Hips/Torso/UpperArmL").
std::string_view jointPath(Joint j);
/// Object name of a joint ("UpperArmL").
std::string_view jointName(Joint j);

enum class Headwear {
    None,
    Cap,        ///< cap with its peak to the front
    Ponytail,   ///< hair with a tail hanging at the back
    BearEars,   ///< a bear suit: round ears, muzzle, fur face and sleeves, belly patch, tail
    PeakedCap,  ///< tall uniform cap with a badge, moustache and long sleeves
};

/// What a figure looks like. Meshes are shared by `name`: two figures with the
/// same name draw the same meshes.
struct HumanoidLook {
    std::string name;  ///< object name of the root and key of its meshes
    host::vec4 skin{1}, hair{1}, top{1}, accent{1}, legs{1}, shoes{1};
    Headwear headwear = Headwear::None;
    bool skirt = false;
    bool belt = false;
    bool hood = false;  ///< a hood lying on the upper back
    float height = 1;  ///< multiplies every length (1: about 1.75 units tall)
    float build = 1;   ///< multiplies widths and limb thickness
    float head = 1;    ///< multiplies the head
};

/// Measures of a look, in the root's units.
struct Skeleton {
    float hipY, hipX, thigh, shin;
    float torso, shoulderX, shoulderY, upperArm, lowerArm, hand;
    float limb;  ///< limb radius
    float headSize;
};
Skeleton skeletonFor(const HumanoidLook& look);

/// Builds the figure's object tree with a MeshRenderer on each joint. It has no
/// animation controller or pose of its own; see Characters.h for the figures
/// the game uses. The root is named `look.name`.
host::GameObject& buildHumanoid(host::Scene& scene, const HumanoidLook& look, host::GameObject* parent = nullptr,
                                float footLift = 0);

} // namespace art
