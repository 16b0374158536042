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
// arrows (for hints); anything else shows as '?'.
constexpr int kRanges[][2] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x2190, 4}};

char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    if (c >= 0x80 && c < 0xC0) return U'?';  // a stray continuation byte
    while (extra-- > 0) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace

struct Font::Glyphs {
    stbtt_packedchar ascii[95];
    stbtt_packedchar latin1[96];
    stbtt_packedchar punctuation[24];
    stbtt_packedchar arrows[4];
};

Font::Font() : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize), glyphs_(new Glyphs) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, kEmbeddedFont, stbtt_GetFontOffsetForIndex(kEmbeddedFont, 0))) {
        delete glyphs_;
        throw std::runtime_error("the built-in font cannot be read");
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    // The largest size whose glyphs fit the atlas: another build of the font
    // with bigger glyphs gets slightly softer text, not a game that cannot start.
    bool ok = false;
    for (float size : {56.0f, 48.0f, 40.0f, 32.0f}) {
        std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
        stbtt_pack_context pc;
        ok = stbtt_PackBegin(&pc, atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr) != 0;
        if (!ok) break;
        // Oversampling keeps small, scaled-down text smooth.
        stbtt_PackSetOversampling(&pc, 2, 2);
        stbtt_packedchar* out[] = {glyphs_->ascii, glyphs_->latin1, glyphs_->punctuation, glyphs_->arrows};
        for (std::size_t r = 0; ok && r < std::size(kRanges); ++r)
            ok = stbtt_PackFontRange(&pc, kEmbeddedFont, 0, size, kRanges[r][0], kRanges[r][1], out[r]) != 0;
        stbtt_PackEnd(&pc);
        if (ok) {
            bakeSize_ = size;
            ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, size);
            break;
        }
    }
    if (!ok) {
        delete glyphs_;
        throw std::runtime_error("the built-in font does not fit its atlas");
    }
    (void)kEmbeddedFontSize;
}

Font::~Font() { delete glyphs_; }

const void* Font::glyph(char32_t c) const {
    if (c >= 32 && c < 127) return &glyphs_->ascii[c - 32];
    if (c >= 160 && c < 256) return &glyphs_->latin1[c - 160];
    if (c >= 0x2010 && c < 0x2028) return &glyphs_->punctuation[c - 0x2010];
    if (c >= 0x2190 && c < 0x2194) return &glyphs_->arrows[c - 0x2190];
    return &glyphs_->ascii['?' - 32];
}

float Font::lineWidth(std::string_view line, float pixelSize) const {
    float x = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = nextCodepoint(line, i);
        if (c == U'\n') break;
        x += static_cast<const stbtt_packedchar*>(glyph(c))->xadvance;
    }
    return x * pixelSize / bakeSize_;
}

void Font::layout(std::string_view text, const ui::Rect& box, float pixelSize, ui::Alignment a,
                  std::vector<Quad>& out) const {
    if (pixelSize <= 0) return;
    const float f = pixelSize / bakeSize_;
    int lines = 1;
    for (char c : text) lines += c == '\n';
    const int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;  // row 0 is the top
    const float blockHeight = static_cast<float>(lines) * pixelSize;
    const float top = row == 0 ? box.max().y : row == 1 ? box.center().y + blockHeight * 0.5f : box.min.y + blockHeight;

    std::size_t start = 0;
    for (int l = 0; l < lines; ++l) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const float w = lineWidth(line, pixelSize);
        float penX = col == 0 ? box.min.x : col == 1 ? box.center().x - w * 0.5f : box.max().x - w;
        const float baseline = top - static_cast<float>(l) * pixelSize - ascent_ * f;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t c = nextCodepoint(line, i);
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(static_cast<const stbtt_packedchar*>(glyph(c)), kAtlasSize, kAtlasSize, 0, &x, &y, &q, 0);
            if (c != U' ' && c != 0xA0 && q.x1 > q.x0) {
                // stb lays glyphs out with y down from the baseline.
                out.push_back({{penX + q.x0 * f, baseline - q.y1 * f}, {penX + q.x1 * f, baseline - q.y0 * f},
                               {q.s0, q.t1}, {q.s1, q.t0}});
            }
            penX += x * f;
        }
        start = end + 1;
    }
}

} // namespace backends
