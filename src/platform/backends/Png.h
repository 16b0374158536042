#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace backends {

/// Writes RGBA pixels (row 0 at the top) as a PNG; false with `error` set
/// (the system's reason, such as a full disk) when the file is not written whole.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace backends
