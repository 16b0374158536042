#pragma once
// The UI font: DejaVu Sans, built into the program, rasterised once into an
// alpha atlas with stb_truetype. Its metrics go to the host's text layout
// (platform/ui/TextLayout.h); the UI renderer draws the quads that gives.
#include <cstdint>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace backends {

class Font {
public:
    /// Rasterises the embedded font; throws std::runtime_error if it cannot.
    Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// One byte of coverage per texel, row 0 at v = 0.
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }
    int atlasSize() const { return kAtlasSize; }

    /// The drawn glyphs' places in the atlas and their sizes, for layout.
    const ui::FontMetrics& metrics() const { return metrics_; }
    /// Pixel size the glyphs are rasterised at.
    float bakeSize() const { return metrics_.size(); }

private:
    static constexpr int kAtlasSize = 1024;
    std::vector<std::uint8_t> atlas_;
    ui::FontMetrics metrics_;
};

} // namespace backends
