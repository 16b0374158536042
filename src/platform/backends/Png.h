#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace backends {

/// Writes RGBA pixels (row 0 at the top) as a PNG; false if the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace backends
