#pragma once
// The UI font: DejaVu Sans, built into the program, rasterised once into an
// alpha atlas with stb_truetype. Layout happens here on the CPU; the UI
// renderer only draws the quads.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/DrawList.h"

namespace backends {

class Font {
public:
    /// Rasterises the embedded font; throws std::runtime_error if it cannot.
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Quad {
        host::vec2 min, max;      ///< screen pixels, y up
        host::vec2 uvMin, uvMax;  ///< into the atlas; uvMin at the quad's min corner
    };

    /// One byte of coverage per texel, row 0 at v = 0.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    int atlasSize() const { return kAtlasSize; }

    /// Width in pixels of one line of UTF-8 text whose line height is `pixelSize`.
    float lineWidth(std::string_view line, float pixelSize) const;
    /// Appends the glyph quads of `text` (lines split at '\n'), each line
    /// aligned in `box` as `alignment` says, with lines `pixelSize` apart.
    void layout(std::string_view text, const ui::Rect& box, float pixelSize, ui::Alignment alignment,
                std::vector<Quad>& out) const;

    /// Pixel size the glyphs are rasterised at.
    float bakeSize() const { return bakeSize_; }

private:
    static constexpr int kAtlasSize = 1024;
    struct Glyphs;
    const void* glyph(char32_t c) const;
    std::vector<std::uint8_t> atlas_;
    Glyphs* glyphs_;
    float bakeSize_ = 0;
    float ascent_ = 0;  // above the baseline, at bakeSize_
};

} // namespace backends
