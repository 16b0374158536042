/*
 * Turns UTF-8 text into positioned glyph quads. Measuring and layout both split at '\n', decode
 * through nextCodepoint and take each line's width from lineWidth, so a measured width matches the
 * drawn one. Glyph metrics stay in the pixels the font was drawn at and are scaled by pixelSize /
 * font.size() on use.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace ui {

void FontMetrics::addRange(char32_t first, std::vector<Glyph> glyphs) {
    ranges_.push_back({first, std::move(glyphs)});
}

const Glyph* FontMetrics::find(char32_t c) const {
    // Ranges are tried in the order they were added, so where two overlap the earlier one wins.
    // The test against `first` must come before the subtraction, which is unsigned and would wrap.
    for (const Range& r : ranges_)
        if (c >= r.first && c - r.first < r.glyphs.size()) return &r.glyphs[c - r.first];
    return nullptr;
}

const Glyph& FontMetrics::glyph(char32_t c) const {
    if (const Glyph* g = find(c)) return *g;
    if (const Glyph* q = find(U'?')) return *q;
    return none_;
}

// Needs i < s.size(). The lead byte tells how many continuation bytes follow, each adding six
// bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
char32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
    if (c >= 0x80 && c < 0xC0) return U'?';  // a stray continuation byte
    while (extra-- > 0) {
        // The byte that breaks a sequence is not consumed, so it is read next as a start of its
        // own: C3 followed by 'A' gives '?' and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

float lineWidth(const FontMetrics& font, std::string_view line, float pixelSize) {
    float x = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = nextCodepoint(line, i);
        if (c == U'\n') break;
        x += font.glyph(c).advance;
    }
    return x * pixelSize / font.size();
}

vec2 measureText(const FontMetrics& font, std::string_view text, float pixelSize) {
    float widest = 0;
    int lines = 0;
    // `<=` counts the empty line after a final '\n', as layoutText does: "a\n" is two lines and an
    // empty text is one.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, lineWidth(font, text.substr(start, end - start), pixelSize));
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * pixelSize};
}

void layoutText(const FontMetrics& font, std::string_view text, const Rect& box, float pixelSize, Alignment a,
                std::vector<GlyphQuad>& out) {
    // Written as a negation so that NaN is turned away too.
    if (!(pixelSize > 0)) return;
    const float f = pixelSize / font.size();
    int lines = 1;
    for (char c : text) lines += c == '\n';
    // The alignment's value counts along rows of three: 5 gives column 2 and row 1, the right edge
    // at mid-height.
    const int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;  // row 0 is the top
    const float blockHeight = static_cast<float>(lines) * pixelSize;
    const float top = row == 0 ? box.max().y : row == 1 ? box.center().y + blockHeight * 0.5f : box.min.y + blockHeight;

    std::size_t start = 0;
    for (int l = 0; l < lines; ++l) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const float w = lineWidth(font, line, pixelSize);
        float penX = col == 0 ? box.min.x : col == 1 ? box.center().x - w * 0.5f : box.max().x - w;
        const float baseline = top - static_cast<float>(l) * pixelSize - font.ascent() * f;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t c = nextCodepoint(line, i);
            const Glyph& g = font.glyph(c);
            // Blanks and glyphs without width give no quad, but the pen still moves on below.
            if (c != U' ' && c != 0xA0 && g.max.x > g.min.x) {
                // The glyph's y runs down from the baseline; the screen's runs up.
                out.push_back({{penX + g.min.x * f, baseline - g.max.y * f}, {penX + g.max.x * f, baseline - g.min.y * f},
                               {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}});
            }
            penX += g.advance * f;
        }
        start = end + 1;
    }
}

} // namespace ui
