#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace app {

struct GameConfig {
    std::uint64_t seed = 1;
    /// Profile database; empty keeps the profile in memory (tests).
    std::string profilePath;
    /// Load "mainlv" at once.
    bool loadMainScene = true;
};

/// An engine with physics, a profile store and the game's scenes registered.
/// Throws std::runtime_error when the profile cannot be opened.
std::unique_ptr<host::Engine> makeGame(const GameConfig& config);

} // namespace app
