#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIGeometry.h"

using namespace ui;

namespace {

// A font drawn at 10 px: every printable ASCII glyph is a box from 1 to 9
// across and 8 above to 2 below the baseline, 10 wide; glyph c sits at
// u = c / 128 in the atlas, so a quad tells which glyph it shows.
FontMetrics boxFont(bool withQuestionMark = true) {
    FontMetrics f(10, 8);
    const auto range = [&](char32_t first, char32_t end) {
        std::vector<Glyph> glyphs;
        for (char32_t c = first; c < end; ++c) {
            const float u = static_cast<float>(c) / 128;
            glyphs.push_back({{1, -8}, {9, 2}, {u, 0}, {u + 1.0f / 128, 1}, 10});
        }
        f.addRange(first, glyphs);
    };
    if (withQuestionMark) {
        range(32, 127);
    } else {
        range(32, '?');
        range('?' + 1, 127);
    }
    f.addRange(0xDC, {{{0, -9}, {10, 2}, {0.9f, 0}, {1, 1}, 12}});  // one more, apart from the rest
    return f;
}

Rect bounds(const std::vector<GlyphQuad>& quads) {
    vec2 lo(1e9f), hi(-1e9f);
    for (const auto& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return {lo, hi - lo};
}

char glyphOf(const GlyphQuad& q) { return static_cast<char>(std::lround(q.uvMin.x * 128)); }

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out += nextCodepoint(s, i);
    return out;
}

} // namespace

TEST(TextLayout, EachAlignmentPutsTheLineAtItsPlaceInTheBox) {
    const FontMetrics font = boxFont();
    const Rect box{{100, 100}, {400, 200}};
    // "AB A" at 20 px: 80 wide, the glyphs' pictures 76 of it (2 in from the
    // first pen, 2 short of the last advance), the line 20 high.
    const float left[] = {102, 262, 422};  // left, centre, right
    const float top[] = {300, 210, 120};   // upper, middle, lower
    for (int a = 0; a < 9; ++a) {
        std::vector<GlyphQuad> quads;
        layoutText(font, "AB A", box, 20, static_cast<Alignment>(a), quads);
        ASSERT_EQ(quads.size(), 3u) << "a space has no picture";
        const Rect b = bounds(quads);
        EXPECT_FLOAT_EQ(b.min.x, left[a % 3]) << a;
        EXPECT_FLOAT_EQ(b.size.x, 76) << a;
        EXPECT_FLOAT_EQ(b.max().y, top[a / 3]) << a;
        EXPECT_FLOAT_EQ(b.size.y, 20) << a;
        // Atlas v runs down the picture: the top of the quad reads v = 0.
        EXPECT_EQ(quads[0].uvMax.y, 0);
        EXPECT_EQ(quads[0].uvMin.y, 1);
        EXPECT_EQ(std::string({glyphOf(quads[0]), glyphOf(quads[1]), glyphOf(quads[2])}), "ABA");
    }
}

TEST(TextLayout, LinesSplitAtNewlinesEachAlignedOnItsOwn) {
    const FontMetrics font = boxFont();
    std::vector<GlyphQuad> quads;
    layoutText(font, "ABCD\nAB", {{0, 0}, {200, 100}}, 20, Alignment::MiddleCenter, quads);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].min.y - quads[4].min.y, 20) << "the second line one line height lower";
    EXPECT_FLOAT_EQ(quads[0].min.x, 100 - 40 + 2) << "the long line centred";
    EXPECT_FLOAT_EQ(quads[4].min.x, 100 - 20 + 2) << "the short one centred on its own width";
    EXPECT_FLOAT_EQ(bounds(quads).center().y, 50) << "the block centred";

    const struct { const char* text; float width, height; } measures[] = {
        {"", 0, 20},        {"AB", 40, 20},       {"AB\nABCD", 80, 40},
        {"AB\n", 40, 40},   {"\n\n", 0, 60},      {"A\xC3\x9C", 44, 20},  // 10 + 12, twice over
    };
    for (const auto& m : measures) {
        EXPECT_EQ(measureText(font, m.text, 20), vec2(m.width, m.height)) << '"' << m.text << '"';
    }
    EXPECT_FLOAT_EQ(lineWidth(font, "AB\nABCD", 20), 40) << "a line ends at its newline";
    EXPECT_FLOAT_EQ(lineWidth(font, "AB", 40), 2 * lineWidth(font, "AB", 20));
}

TEST(TextLayout, Utf8DecodesAndBrokenBytesShowAsQuestionMarksWithoutReadingOn) {
    const struct { std::string bytes; std::u32string codepoints; } cases[] = {
        {"Az", U"Az"},
        {"\xC3\x9C", U"\u00DC"},
        {"\xE2\x80\x94", U"\u2014"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80" "A", U"?A"},         // a stray continuation byte
        {"\xE2\x82", U"?"},          // cut short at the end
        {"\xE2" "AB", U"?AB"},       // cut short by a plain byte, which is kept
        {"\xF0\x9F\x98", U"?"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.codepoints) << c.bytes;
}

TEST(TextLayout, UnknownCharactersShowAsQuestionMarksAndUnusableSizesDrawNothing) {
    const FontMetrics font = boxFont();
    std::vector<GlyphQuad> quads;
    layoutText(font, "\xE2\x82\xAC\xC3\x9C", {{0, 0}, {200, 100}}, 10, Alignment::UpperLeft, quads);  // euro sign, U-umlaut
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(glyphOf(quads[0]), '?');
    EXPECT_FLOAT_EQ(quads[1].uvMin.x, 0.9f);

    // A font without '?' shows nothing for an unknown character and does not move on.
    const FontMetrics bare = boxFont(false);
    quads.clear();
    layoutText(bare, "A\xE2\x82\xAC" "B", {{0, 0}, {200, 100}}, 10, Alignment::UpperLeft, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].min.x - quads[0].min.x, 10);

    for (float size : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        quads.clear();
        layoutText(font, "AB", {{0, 0}, {200, 100}}, size, Alignment::MiddleCenter, quads);
        EXPECT_TRUE(quads.empty()) << size;
    }
}

TEST(UIGeometry, NeighboursWithTheSameClipAndKindMergeIntoOneDraw) {
    const FontMetrics font = boxFont();
    DrawList list;
    list.addRect({{0, 0}, {10, 10}}, vec4(1));
    list.addRect({{20, 0}, {10, 10}}, vec4(0.5f));
    list.addText("Go", {{0, 0}, {100, 40}}, 20, vec4(1), Alignment::MiddleCenter);
    list.addText("On", {{0, 0}, {100, 40}}, 20, vec4(1), Alignment::MiddleCenter);
    list.addText("Hidden", {{0, 0}, {100, 40}}, 20, vec4(1, 1, 1, 0), Alignment::MiddleCenter);  // clear: nothing
    list.addRect({{40, 0}, {10, 10}}, vec4(1));  // over the text: a draw of its own, after it
    list.clip = {{0, 0}, {50, 50}};
    list.addRect({{0, 0}, {100, 100}}, vec4(1));
    list.addText("", {{0, 0}, {100, 40}}, 20, vec4(1), Alignment::MiddleCenter);  // nothing to draw
    std::vector<UIVertex> vertices;
    std::vector<UIDraw> draws;
    buildUIGeometry(list, font, vertices, draws);
    ASSERT_EQ(draws.size(), 5u);
    // Shapes never read the atlas; glyphs take their alpha from it. The first
    // box, opaque over nothing, may go before everything.
    const struct { bool glyphs; std::size_t count; bool early; } expected[] = {
        {false, 6, true}, {false, 6, false}, {true, 24, false}, {false, 6, false}, {false, 6, false}};
    std::size_t first = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].glyphs, expected[i].glyphs) << i;
        EXPECT_EQ(draws[i].count, expected[i].count) << i;
        EXPECT_EQ(draws[i].early, expected[i].early) << i;
        EXPECT_EQ(draws[i].first, first) << "in the list's order";
        first += draws[i].count;
    }
    EXPECT_EQ(draws[4].clip, (Rect{{0, 0}, {50, 50}}));
    EXPECT_EQ(first, vertices.size());
    // A glyph's two triangles cover its quad with the atlas corners on the right corners.
    const UIVertex* g = &vertices[draws[2].first];
    EXPECT_EQ(g[0].uv, vec2('G' / 128.0f, 1));
    EXPECT_EQ(g[2].uv, vec2('G' / 128.0f + 1.0f / 128, 0));
    EXPECT_GT(g[2].position.y, g[0].position.y);
}

// Each button's box and label alternate shapes and text. Draws gather their
// kind past whatever does not overlap, opaque boxes over nothing but their
// like go first (before the scene, in a window), and anything that overlaps
// keeps its order.
TEST(UIGeometry, DrawsGatherTheirKindOnlyPastWhatTheyDoNotOverlap) {
    const FontMetrics font = boxFont();
    // 'S' a see-through 100 x 40 box at x, 'O' an opaque one, 'T' a label in
    // it, 'C' a clip for what follows.
    struct Step {
        char what;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string draws;  // 's' shapes, 'e' early shapes, 't' text, in order
    };
    const Case cases[] = {
        {"buttons side by side", {{'S', 0}, {'T', 0}, {'S', 200}, {'T', 200}, {'S', 400}, {'T', 400}}, "st"},
        {"a box over a label", {{'S', 0}, {'T', 0}, {'S', 0}}, "sts"},
        {"a box over a box, past a label elsewhere", {{'S', 0}, {'T', 200}, {'S', 0}}, "st"},
        {"a label over the second box only", {{'S', 0}, {'S', 200}, {'T', 200}, {'S', 400}, {'T', 0}}, "st"},
        {"past a box that overlaps", {{'S', 0}, {'T', 200}, {'S', 200}, {'T', 200}}, "stst"},
        {"a clip of its own", {{'S', 0}, {'T', 0}, {'C', 200}, {'S', 200}}, "sts"},
        {"opaque buttons", {{'O', 0}, {'T', 0}, {'O', 200}, {'T', 200}}, "et"},
        {"an opaque box on an opaque one", {{'O', 0}, {'O', 0}, {'T', 0}}, "et"},
        {"an opaque box on a see-through one", {{'S', 0}, {'O', 0}, {'T', 0}, {'O', 200}}, "est"},
        {"an opaque box over a label", {{'O', 0}, {'T', 0}, {'O', 0}}, "ets"},
        {"an opaque box in a clip", {{'C', 0}, {'O', 0}, {'T', 0}}, "et"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Rect box{{c.steps[i].x, 0}, {100, 40}};
            const vec4 tag(static_cast<float>(i) / 100, 0, 0, 1);  // tells the step from the vertex
            if (c.steps[i].what == 'S') list.addRect(box, vec4(tag.x, 0, 0, 0.5f));
            if (c.steps[i].what == 'O') list.addRect(box, tag);
            if (c.steps[i].what == 'T') list.addText("Go", box, 20, tag, Alignment::MiddleCenter);
            if (c.steps[i].what == 'C') list.clip = {{c.steps[i].x, 0}, {100, 40}};
        }
        std::vector<UIVertex> vertices;
        std::vector<UIDraw> draws;
        buildUIGeometry(list, font, vertices, draws);
        std::string kinds;
        std::size_t next = 0;
        for (const UIDraw& d : draws) {
            kinds += d.glyphs ? 't' : d.early ? 'e' : 's';
            EXPECT_EQ(d.first, next);
            next += d.count;
        }
        EXPECT_EQ(kinds, c.draws);
        ASSERT_EQ(next, vertices.size());
        // Every step's vertices, once; a step over an earlier one (the same x) after all of it.
        std::vector<std::size_t> first(c.steps.size(), vertices.size()), last(c.steps.size(), 0), count(c.steps.size(), 0);
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            const auto i = static_cast<std::size_t>(std::lround(vertices[v].color.x * 100));
            ASSERT_LT(i, c.steps.size());
            first[i] = std::min(first[i], v), last[i] = std::max(last[i], v), ++count[i];
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i].what == 'C') continue;
            EXPECT_EQ(count[i], c.steps[i].what == 'T' ? 12u : 6u) << "step " << i;
            for (std::size_t j = i + 1; j < c.steps.size(); ++j)
                if (c.steps[j].what != 'C' && c.steps[j].x == c.steps[i].x)
                    EXPECT_LT(last[i], first[j]) << "step " << j << " drawn under step " << i;
        }
    }
}

// Under a turn, glyphs and shapes come out turned about the turn's pivot; the
// atlas corners stay on the same corners.
TEST(UIGeometry, ATurnedListPlacesGlyphsAndShapesTurned) {
    const FontMetrics font = boxFont();
    const vec2 pivot{60, 30};
    const float a = glm::radians(75.0f);
    auto fill = [](DrawList& list) {
        list.addText("Go", {{10, 10}, {100, 40}}, 20, vec4(1), Alignment::MiddleCenter);
        list.addRect({{0, 0}, {10, 10}}, vec4(1));
    };
    DrawList upright, turnedList;
    fill(upright);
    turnedList.transform = Affine::turnAbout(pivot, a);
    fill(turnedList);
    std::vector<UIVertex> up, now;
    std::vector<UIDraw> draws;
    buildUIGeometry(upright, font, up, draws);
    buildUIGeometry(turnedList, font, now, draws);
    ASSERT_EQ(now.size(), up.size());
    ASSERT_EQ(up.size(), 18u);
    for (std::size_t i = 0; i < up.size(); ++i) {
        const vec2 d = up[i].position - pivot;
        const vec2 want = pivot + vec2(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
        EXPECT_NEAR(glm::distance(now[i].position, want), 0, 1e-3f) << i;
        EXPECT_EQ(now[i].uv, up[i].uv) << i;
    }
}
