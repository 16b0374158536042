#pragma once
// Small helpers for building the track's templates.
#include "platform/Scene.h"

namespace scene {

/// A child of `parent` named `name` and tagged `tag`, at `localCentre`, with a
/// box collider of `size` (full extents) centred on it.
host::GameObject& addBox(host::Scene& s, host::GameObject& parent, const char* name, const char* tag,
                         const host::vec3& localCentre, const host::vec3& size, bool trigger = false);

}  // namespace scene
