#pragma once
// The hoverboards. Each is one shared mesh on an object named after the board;
// the deck's top is at the object's origin (the rider's feet), its nose at +z.
#include <array>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/render/Mesh.h"

namespace host { class Scene; }

namespace art {

inline constexpr std::array<std::string_view, 3> kBoardNames{"vanchinh", "vantron", "vancamap"};

/// The board's mesh: "vanchinh" a long blue deck with a yellow stripe,
/// "vantron" a round pink disc, "vancamap" a grey shark with a fin; any other
/// name gets the "vanchinh" deck.
host::MeshPtr boardMesh(std::string_view name);
/// An object named `name` drawing boardMesh(name).
host::GameObject& buildBoard(host::Scene& scene, std::string_view name, host::GameObject* parent = nullptr);

} // namespace art
