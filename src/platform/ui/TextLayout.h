#pragma once
// Where the glyphs of a text go: UTF-8 decoding, the lines split at '\n', their
// widths and their alignment in a box. The font's pictures are drawn by the
// backend, which hands over the metrics of what it drew.
#include <string_view>
#include <vector>

#include "platform/ui/DrawList.h"
#include "platform/ui/Rect.h"

namespace ui {

/// One glyph as the font drew it, in pixels of the size it was drawn at.
struct Glyph {
    vec2 min{0}, max{0};      ///< its picture from the pen on the baseline, y down
    vec2 uvMin{0}, uvMax{0};  ///< into the atlas, at min and max
    float advance = 0;        ///< how far the pen moves on
};

/// A laid-out glyph.
struct GlyphQuad {
    vec2 min, max;      ///< screen pixels, y up
    vec2 uvMin, uvMax;  ///< into the atlas; uvMin at the quad's min corner
};

/// What layout needs of a font: its glyphs by code point and its size.
class FontMetrics {
public:
    /// `size`: the line height the glyphs were drawn at; `ascent`: above the baseline at it.
    FontMetrics(float size = 1, float ascent = 0) : size_(size), ascent_(ascent) {}

    /// Glyphs for the code points from `first` on, one each.
    void addRange(char32_t first, std::vector<Glyph> glyphs);
    /// The glyph of `c`; one the font has not is shown as '?' (or nothing).
    const Glyph& glyph(char32_t c) const;

    float size() const { return size_; }
    float ascent() const { return ascent_; }

private:
    struct Range {
        char32_t first;
        std::vector<Glyph> glyphs;
    };
    const Glyph* find(char32_t c) const;
    std::vector<Range> ranges_;
    float size_, ascent_;
    Glyph none_;
};

/// The code point at `i`, which moves past it; broken UTF-8 reads as '?', one
/// byte at a time, never past the end.
char32_t nextCodepoint(std::string_view s, std::size_t& i);

/// Width in pixels of `line` (up to its first '\n') at line height `pixelSize`.
float lineWidth(const FontMetrics& font, std::string_view line, float pixelSize);
/// Width of the widest line and the height of all of them.
vec2 measureText(const FontMetrics& font, std::string_view text, float pixelSize);
/// Appends the quads of the visible glyphs of `text`, each line aligned in
/// `box` as `alignment` says, lines `pixelSize` apart.
void layoutText(const FontMetrics& font, std::string_view text, const Rect& box, float pixelSize, Alignment alignment,
                std::vector<GlyphQuad>& out);

} // namespace ui
