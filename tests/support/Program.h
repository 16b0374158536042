#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

/// The game program: ctest names it in SPRINTLINE_BIN; a test program run by
/// hand finds it beside itself in the build folder.
inline std::string sprintlineProgram() {
    if (const char* env = std::getenv("SPRINTLINE_BIN"); env && *env) return env;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sprintline").string();
}
