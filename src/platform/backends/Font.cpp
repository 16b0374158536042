#include "platform/backends/Font.h"

#include <algorithm>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

extern const unsigned char kEmbeddedFont[];
extern const std::size_t kEmbeddedFontSize;

namespace backends {

namespace {

// Printable ASCII, Latin-1, dashes, quotes, bullet and ellipsis, and the four
// arrows (for hints); the layout shows anything else as '?'.
constexpr int kRanges[][2] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x2190, 4}};
constexpr int kGlyphs = 95 + 96 + 24 + 4;

// Text is mostly drawn well below the bake size, from the atlas's smaller
// mipmaps, where a picture blurs a few texels past its tight box. Each quad
// takes in kMargin clear texels round its picture so that the blur is drawn,
// not cut at the quad's edge, and kPadding keeps neighbours' pictures out of it.
constexpr int kMargin = 4;
constexpr int kPadding = 2 * kMargin;
constexpr int kOversample = 2;

} // namespace

Font::Font() : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, kEmbeddedFont, stbtt_GetFontOffsetForIndex(kEmbeddedFont, 0)))
        throw std::runtime_error("the built-in font cannot be read");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    // The largest size whose glyphs fit the atlas: another build of the font
    // with bigger glyphs gets slightly softer text, not a game that cannot start.
    stbtt_packedchar packed[kGlyphs];
    stbtt_pack_range ranges[std::size(kRanges)] = {};
    for (std::size_t r = 0, at = 0; r < std::size(kRanges); at += static_cast<std::size_t>(kRanges[r][1]), ++r) {
        ranges[r].first_unicode_codepoint_in_range = kRanges[r][0];
        ranges[r].num_chars = kRanges[r][1];
        ranges[r].chardata_for_range = packed + at;
    }
    for (float size : {56.0f, 48.0f, 40.0f, 32.0f}) {
        std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr)) break;
        // Oversampling keeps small, scaled-down text smooth.
        stbtt_PackSetOversampling(&pc, kOversample, kOversample);
        for (stbtt_pack_range& r : ranges) r.font_size = size;
        // All ranges in one go: packed together they take less of the atlas.
        const bool ok = stbtt_PackFontRanges(&pc, kEmbeddedFont, 0, ranges, static_cast<int>(std::size(ranges))) != 0;
        stbtt_PackEnd(&pc);
        if (!ok) continue;

        metrics_ = ui::FontMetrics(size, static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, size));
        const float texel = 1.0f / kAtlasSize;
        int at = 0;
        for (const auto& range : kRanges) {
            std::vector<ui::Glyph> glyphs;
            for (int k = 0; k < range[1]; ++k) {
                const stbtt_packedchar& p = packed[at + k];
                // A glyph with no picture (a space) keeps its empty box.
                const int m = p.x1 > p.x0 && p.y1 > p.y0 ? kMargin : 0;
                const float px = static_cast<float>(m) / kOversample;  // the margin in pixels of the bake size
                glyphs.push_back({{p.xoff - px, p.yoff - px}, {p.xoff2 + px, p.yoff2 + px},
                                  {static_cast<float>(p.x0 - m) * texel, static_cast<float>(p.y0 - m) * texel},
                                  {static_cast<float>(p.x1 + m) * texel, static_cast<float>(p.y1 + m) * texel}, p.xadvance});
            }
            metrics_.addRange(static_cast<char32_t>(range[0]), std::move(glyphs));
            at += range[1];
        }
        (void)kEmbeddedFontSize;
        return;
    }
    throw std::runtime_error("the built-in font does not fit its atlas");
}

} // namespace backends
