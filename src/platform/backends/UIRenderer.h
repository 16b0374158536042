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

private:
    const Font& font_;
    std::vector<ui::UIVertex> vertices_;
    std::vector<ui::UIDraw> draws_;
    GLuint shapeProgram_ = 0, glyphProgram_ = 0, vao_ = 0, atlas_ = 0;
    StreamBuffer vertexBuffer_{GL_ARRAY_BUFFER};
};

} // namespace backends
