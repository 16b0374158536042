#pragma once
// Draws the UI's draw list over the scene: coloured triangles and text from
// the built-in font, clipped per command, in as few draw calls as the clips
// allow.
#include <epoxy/gl.h>

#include <vector>

#include "platform/backends/Font.h"
#include "platform/backends/StreamBuffer.h"
#include "platform/ui/UIGeometry.h"

namespace backends {

class UIRenderer {
public:
    /// Needs a current GL ES 3 context.
    explicit UIRenderer(const Font& font);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Draws `list` over a drawable of `size` pixels; returns the draw calls made.
    int draw(const ui::DrawList& list, host::vec2 size);
    /// Sets the nearest depth where `list`'s opaque rectangles will hide the
    /// scene, which is drawn next at `target` pixels (less than `size` when
    /// scaled), so that nothing there is shaded. One draw call, or none.
    int cover(const ui::DrawList& list, host::vec2 size, host::vec2 target);

private:
    const Font& font_;
    std::vector<ui::UIVertex> vertices_;
    std::vector<ui::UIDraw> draws_;
    std::vector<ui::vec2> coverVertices_;
    GLuint shapeProgram_ = 0, glyphProgram_ = 0, coverProgram_ = 0, vao_ = 0, coverVao_ = 0, atlas_ = 0;
    StreamBuffer vertexBuffer_{GL_ARRAY_BUFFER}, coverBuffer_{GL_ARRAY_BUFFER};
};

} // namespace backends
