// The icon the game draws for the desktop, at every size it is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Icon.h"

namespace {

struct Counts {
    int transparent = 0, partial = 0, figure = 0, outline = 0;
};

bool near(const std::uint8_t* px, unsigned rgb, int tolerance) {
    const int want[] = {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(px[i] - want[i]) > tolerance) return false;
    return true;
}

} // namespace

TEST(Icon, EverySizeIsATileWithTheRunnerOnIt) {
    for (const int size : app::kIconSizes) {
        const auto rgba = app::drawIcon(size);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size * size * 4)) << size;
        Counts c;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const std::uint8_t* px = &rgba[i];
            if (px[3] == 0) ++c.transparent;
            else if (px[3] < 255) ++c.partial;
            else if (near(px, 0xffd43b, 40)) ++c.figure;
            else if (near(px, 0x141414, 30)) ++c.outline;
        }
        auto alpha = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3]; };
        // Rounded corners: nothing in the corner pixels, the middle of each edge covered.
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(alpha(x, y), 0) << size << " corner " << x << "," << y;
        for (const auto& [x, y] : {std::pair{size / 2, size / 16}, {size / 16, size / 2}, {size / 2, size - 1 - size / 16}})
            EXPECT_GT(alpha(x, y), 0) << size << " edge " << x << "," << y;
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
        // Smoothed edges rather than a jagged outline.
        EXPECT_GT(c.partial, 0) << size;
        // The runner and its dark outline stay readable down to the smallest size.
        const int pixels = size * size;
        EXPECT_GT(c.figure, pixels / 40) << size;
        EXPECT_GT(c.outline, pixels / 80) << size;
    }
}
