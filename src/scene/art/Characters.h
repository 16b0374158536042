#pragma once
// The figures of the game: three runner characters and the pursuer, each with
// its animation controller and pose, ready to be placed in the scene.
#include <array>
#include <string_view>

#include "platform/GameObject.h"
#include "scene/art/Humanoid.h"

namespace host { class Scene; class Animator; }

namespace art {

/// The runner characters, by their object names.
inline constexpr std::array<std::string_view, 3> kCharacterNames{"nvchinh", "nvgirl", "nvgau"};

/// The look of a runner character; nullptr for a name that is not one.
const HumanoidLook* characterLook(std::string_view name);
/// The pursuer: taller and bulkier, in a dark uniform with a peaked cap.
const HumanoidLook& pursuerLook();

/// A runner character model named `name` (an unknown name gets the "nvchinh"
/// look under that name): the figure, an animation controller with the runner's
/// pose transitions (flags "play", "jump", "nam", ...; see HumanoidPose.h) and
/// its HumanoidPose. The feet stand `footLift` above the root.
host::GameObject& buildCharacter(host::Scene& scene, std::string_view name, host::GameObject* parent = nullptr,
                                 float footLift = 0);
/// The pursuer's model, named "Pursuer", with a controller that follows the
/// pursuer's flags ("play", "jump", "cut", "moving") and its HumanoidPose.
/// Given a `controller` (one with the pursuer's transitions, on an object
/// above), the figure is posed from it and gets none of its own.
host::GameObject& buildPursuer(host::Scene& scene, host::GameObject* parent = nullptr, float footLift = 0,
                               host::Animator* controller = nullptr);

} // namespace art
