#pragma once
// The UI's draw list as vertices and draw runs, ready for a renderer: pure CPU
// work, apart from any graphics API so that it can be checked on its own.
#include <cstddef>
#include <vector>

#include "platform/ui/DrawList.h"
#include "platform/ui/TextLayout.h"

namespace ui {

/// One UI vertex as the shader reads it.
struct UIVertex {
    vec2 position;  ///< screen pixels, y up
    vec2 uv;        ///< into the font atlas
    vec4 color;
};

/// A run of UI vertices sharing one clip rectangle and one kind.
struct UIDraw {
    Rect clip;
    bool glyphs = false;  ///< text: alpha from the font atlas; otherwise flat shapes
    /// Opaque shapes over nothing but other such shapes: they may be drawn
    /// before everything else, the scene included. These draws come first.
    bool early = false;
    std::size_t first = 0, count = 0;
};

/// Turns a draw list into vertices and draws, laying text out with `font`.
/// Commands of the same clip and kind (shapes or text) share a draw when they
/// are neighbours, or when nothing drawn between them overlaps the later one.
void buildUIGeometry(const DrawList& list, const FontMetrics& font, std::vector<UIVertex>& vertices,
                     std::vector<UIDraw>& draws);

} // namespace ui
