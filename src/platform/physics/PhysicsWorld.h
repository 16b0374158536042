#pragma once
#include <memory>

#include "platform/Engine.h"

namespace host {
/// The Bullet world behind the physics components; one per engine.
std::unique_ptr<PhysicsBackend> makePhysicsWorld();
} // namespace host
