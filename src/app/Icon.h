#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The sizes, in pixels, the desktop asks a program's icon for.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

/// The game's icon, drawn by code: a runner on three rails running into the
/// distance, on a rounded tile. `size` x `size` RGBA pixels, row 0 at the top,
/// edges smoothed; outside the tile is transparent.
std::vector<std::uint8_t> drawIcon(int size);

/// Writes every size as DIR/NxN/apps/sprintline.png (the layout of an icon
/// theme folder, so DIR can be share/icons/hicolor). False with `error` set
/// when a folder or a file cannot be written.
bool writeIcons(const std::string& dir, std::string& error);

} // namespace app
