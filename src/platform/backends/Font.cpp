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
    for (float size : {56.0f, 48.0f, 40.0f, 32.0f}) {
        std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) break;
        // Oversampling keeps small, scaled-down text smooth.
        stbtt_PackSetOversampling(&pc, 2, 2);
        bool ok = true;
        int at = 0;
        for (std::size_t r = 0; ok && r < std::size(kRanges); at += kRanges[r][1], ++r)
            ok = stbtt_PackFontRange(&pc, kEmbeddedFont, 0, size, kRanges[r][0], kRanges[r][1], packed + at) != 0;
        stbtt_PackEnd(&pc);
        if (!ok) continue;

        metrics_ = ui::FontMetrics(size, static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, size));
        const float texel = 1.0f / kAtlasSize;
        at = 0;
        for (const auto& range : kRanges) {
            std::vector<ui::Glyph> glyphs;
            for (int k = 0; k < range[1]; ++k) {
                const stbtt_packedchar& p = packed[at + k];
                glyphs.push_back({{p.xoff, p.yoff}, {p.xoff2, p.yoff2},
                                  {p.x0 * texel, p.y0 * texel}, {p.x1 * texel, p.y1 * texel}, p.xadvance});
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
