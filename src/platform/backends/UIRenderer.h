#pragma once
// Draws the UI's draw list over the scene: coloured triangles and text from
// the built-in font, clipped per command, in as few draw calls as the clips
// allow.
#include <epoxy/gl.h>

#include <vector>

#include "platform/backends/Font.h"
#include "platform/backends/StreamBuffer.h"
#include "platform/ui/DrawList.h"

namespace backends {

/// One UI vertex as the shader reads it.
struct UIVertex {
    host::vec2 position;  ///< screen pixels, y up
    host::vec2 uv;        ///< into the font atlas
    host::vec4 color;
};

/// A run of UI vertices sharing one clip rectangle and one kind.
struct UIDraw {
    ui::Rect clip;
    bool glyphs = false;  ///< text: alpha from the font atlas; otherwise flat shapes
    std::size_t first = 0, count = 0;
};

/// Turns a draw list into vertices and draws, merging neighbouring commands
/// whose clip and kind (shapes or text) are the same. Pure CPU work, kept apart from GL so it can be
/// checked on its own.
void buildUIGeometry(const ui::DrawList& list, const Font& font, std::vector<UIVertex>& vertices,
                     std::vector<UIDraw>& draws);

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
    std::vector<UIVertex> vertices_;
    std::vector<UIDraw> draws_;
    GLuint shapeProgram_ = 0, glyphProgram_ = 0, vao_ = 0, atlas_ = 0;
    StreamBuffer vertexBuffer_{GL_ARRAY_BUFFER};
};

} // namespace backends
