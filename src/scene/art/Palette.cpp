/*
 * Undoes the sRGB transfer curve on each colour channel, so 0x80 becomes about 0.216, and passes
 * alpha through unchanged.
 */
#include "scene/art/Palette.h"

#include <cmath>

namespace art {

host::vec4 srgb(std::uint32_t rgb, float alpha) {
    auto channel = [&](int shift) {
        const float c = static_cast<float>((rgb >> shift) & 0xff) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

} // namespace art
