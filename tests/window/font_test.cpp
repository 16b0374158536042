/*
 * Lays out short strings with the built-in font and checks the resulting glyph quads: where they
 * fall in their box, how many there are and which part of the atlas they use. It opens no window
 * and needs no display, since the quads are compared as plain numbers. Both tests take their
 * metrics from one shared font, and y grows upward throughout.
 */
#include <gtest/gtest.h>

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
    // Columns count from the left and rows from the top, so row 0 is the edge with the largest y.
    const struct { Alignment a; int col, row; } cases[] = {
        {Alignment::UpperLeft, 0, 0},   {Alignment::UpperCenter, 1, 0}, {Alignment::UpperRight, 2, 0},
        {Alignment::MiddleLeft, 0, 1},  {Alignment::MiddleCenter, 1, 1}, {Alignment::MiddleRight, 2, 1},
        {Alignment::LowerLeft, 0, 2},   {Alignment::LowerCenter, 1, 2}, {Alignment::LowerRight, 2, 2},
    };
    for (const auto& c : cases) {
        std::vector<ui::GlyphQuad> quads;
        ui::layoutText(font().metrics(), "Hop 42", box, 40, c.a, quads);
        ASSERT_EQ(quads.size(), 5u) << "one quad per visible glyph";
        const Rect b = bounds(quads);
        EXPECT_GE(b.min.x, box.min.x - 1);
        EXPECT_LE(b.max().x, box.max().x + 1);
        EXPECT_GE(b.min.y, box.min.y - 1);
        EXPECT_LE(b.max().y, box.max().y + 1);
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
