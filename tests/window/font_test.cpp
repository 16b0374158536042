#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/backends/Font.h"
#include "platform/ui/TextLayout.h"

using backends::Font;
using host::vec2;
using host::vec4;
using ui::Alignment;
using ui::Rect;

namespace {

const Font& font() {
    static Font f;
    return f;
}

std::string code(char32_t c) {
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(c));
    return s;
}

// Starts from an inverted range so the first quad sets both corners. An empty list would leave a
// size of about -2e9, so check the quad count before calling this.
Rect bounds(const std::vector<ui::GlyphQuad>& quads) {
    vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return {lo, hi - lo};
}

} // namespace

TEST(BuiltInFont, TextSitsWhereItsAlignmentSaysInsideItsBox) {
    const Rect box{{100, 100}, {400, 200}};
    const struct { Alignment a; int col, row; } cases[] = {
        {Alignment::UpperLeft, 0, 0},   {Alignment::UpperCenter, 1, 0}, {Alignment::UpperRight, 2, 0},
        {Alignment::MiddleLeft, 0, 1},  {Alignment::MiddleCenter, 1, 1}, {Alignment::MiddleRight, 2, 1},
        {Alignment::LowerLeft, 0, 2},   {Alignment::LowerCenter, 1, 2}, {Alignment::LowerRight, 2, 2},
    };
    for (const auto& c : cases) {
        std::vector<ui::GlyphQuad> quads;
        ui::layoutText(font().metrics(), "Hop 42", box, 40, c.a, quads);
        ASSERT_EQ(quads.size(), 5u) << "one quad per visible glyph";
        // The quads take in a clear margin round each picture, under a pixel
        // and a half at this size; the pictures themselves stay inside.
        const Rect b = bounds(quads);
        EXPECT_GE(b.min.x, box.min.x - 2);
        EXPECT_LE(b.max().x, box.max().x + 2);
        EXPECT_GE(b.min.y, box.min.y - 2);
        EXPECT_LE(b.max().y, box.max().y + 2);
        const float dx = b.center().x - box.center().x, dy = b.center().y - box.center().y;
        if (c.col == 0) { EXPECT_LT(b.min.x - box.min.x, 6); }
        if (c.col == 1) { EXPECT_NEAR(dx, 0, 4); }
        if (c.col == 2) { EXPECT_LT(box.max().x - b.max().x, 6); }
        if (c.row == 0) { EXPECT_LT(box.max().y - b.max().y, 14); }  // the gap above capitals
        if (c.row == 1) { EXPECT_NEAR(dy, 0, 8); }
        if (c.row == 2) { EXPECT_LT(b.min.y - box.min.y, 14); }     // the gap under the baseline
    }
}

TEST(BuiltInFont, LinesStackDownwardAndItsGlyphsAreBuiltIn) {
    std::vector<ui::GlyphQuad> one, two;
    ui::layoutText(font().metrics(), "AB", {{0, 0}, {200, 200}}, 30, Alignment::UpperLeft, one);
    ui::layoutText(font().metrics(), "AB\nAB", {{0, 0}, {200, 200}}, 30, Alignment::UpperLeft, two);
    ASSERT_EQ(two.size(), 4u);
    // Quads come in text order, so 0 and 2 are the two A's. The second sits exactly one font size,
    // 30, lower.
    EXPECT_NEAR(two[0].min.y - two[2].min.y, 30, 0.01f);
    EXPECT_NEAR(ui::lineWidth(font().metrics(), "AB", 60), 2 * ui::lineWidth(font().metrics(), "AB", 30), 0.01f);
    EXPECT_EQ(font().bakeSize(), 56) << "the glyphs no longer fit the atlas at full size";
    // Dashes, quotes and arrows have glyphs of their own; other characters show as '?'.
    auto uvOf = [](const char* text) {
        // The atlas corner identifies a glyph: equal corners mean the same picture. The -1 marks
        // text that did not give exactly one quad.
        std::vector<ui::GlyphQuad> q;
        ui::layoutText(font().metrics(), text, {{0, 0}, {200, 200}}, 30, Alignment::UpperLeft, q);
        return q.size() == 1 ? q[0].uvMin : vec2(-1);
    };
    const vec2 unknown = uvOf("?");
    for (const char* known : {"\xE2\x80\x94", "\xE2\x80\x9C", "\xE2\x80\xA6", "\xE2\x86\x90", "\xE2\x86\x93", "\xC3\x9C"})
        EXPECT_NE(uvOf(known), unknown) << known;
    EXPECT_EQ(uvOf("\xE2\x82\xAC"), unknown);  // the euro sign is not built in
    // Broken UTF-8 shows a replacement glyph instead of reading past the text.
    std::vector<ui::GlyphQuad> broken;
    // E2 opens a three-byte sequence, but the text ends after two. Both bytes together give one
    // quad, which with the A makes 2.
    ui::layoutText(font().metrics(), "A\xE2\x82", {{0, 0}, {200, 200}}, 30, Alignment::UpperLeft, broken);
    EXPECT_EQ(broken.size(), 2u);
}

// Text is drawn well below the bake size, from the atlas's mipmaps: at a
// quarter of it a texel of the mipmap covers four of the atlas's, and a
// glyph's picture blurs that far past its edge. Each glyph's quad leaves that
// much clear round the picture, so the blur is drawn and not cut off at the
// quad's edge (it was, on the last arm of a "Y"), and no two quads overlap,
// so no neighbour's picture shows at an edge. Positions and texels keep one
// scale, so the margin does not squeeze a glyph.
TEST(BuiltInFont, EveryGlyphsQuadLeavesRoomForItsPictureToBlur) {
    constexpr int kQuarterTexel = 4;
    const int side = font().atlasSize();
    const std::vector<std::uint8_t>& atlas = font().atlas();
    struct Box {
        char32_t c;
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    float texelsPerPixel = 0;
    for (const auto& [first, count] : {std::pair<char32_t, int>{33, 94}, {161, 95}, {0x2010, 24}, {0x2190, 4}}) {
        for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
            const ui::Glyph& g = font().metrics().glyph(c);
            const Box b{c, static_cast<int>(std::lround(g.uvMin.x * side)), static_cast<int>(std::lround(g.uvMin.y * side)),
                        static_cast<int>(std::lround(g.uvMax.x * side)), static_cast<int>(std::lround(g.uvMax.y * side))};
            ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= side && b.y1 <= side && b.x0 < b.x1 && b.y0 < b.y1) << code(c);
            boxes.push_back(b);
            const vec2 px = g.max - g.min;
            const float tx = static_cast<float>(b.x1 - b.x0) / px.x, ty = static_cast<float>(b.y1 - b.y0) / px.y;
            if (texelsPerPixel == 0) texelsPerPixel = tx;
            EXPECT_NEAR(tx, texelsPerPixel, 1e-3f) << code(c);
            EXPECT_NEAR(ty, texelsPerPixel, 1e-3f) << code(c);
            int ink = 0, nearEdge = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x) {
                    const std::uint8_t v = atlas[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)];
                    ink += v > 0;
                    const bool edge = x < b.x0 + kQuarterTexel || x >= b.x1 - kQuarterTexel || y < b.y0 + kQuarterTexel ||
                                      y >= b.y1 - kQuarterTexel;
                    nearEdge += edge && v > 0;
                }
            EXPECT_GT(ink, 0) << code(c) << " has a picture";
            EXPECT_EQ(nearEdge, 0) << code(c) << " has ink within a quarter-size texel of its quad's edge";
        }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                << code(a.c) << " and " << code(b.c) << " overlap in the atlas";
        }
}
