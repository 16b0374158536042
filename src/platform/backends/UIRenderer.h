#pragma once
// Draws the UI's draw list: coloured triangles and text from the built-in
// font, clipped per command, in as few draw calls as the clips allow; the
// opaque shapes with nothing under them before the scene, the rest over it.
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

    /// Called after the scene's clear, before the scene is drawn at `target`
    /// pixels (`size` is the drawable's): draws the UI's opaque shapes that
    /// nothing lies under at the nearest depth, or, when the scene is drawn
    /// scaled, sets that depth inside the opaque rectangles. Either way the
    /// scene is not shaded there. Returns the draw calls made.
    int cover(const ui::DrawList& list, host::vec2 size, host::vec2 target);
    /// Draws `list` over a drawable of `size` pixels, but for what `cover`
    /// drew; returns the draw calls made.
    int draw(const ui::DrawList& list, host::vec2 size);

private:
    void prepare(const ui::DrawList& list);
    int drawRuns(bool early, host::vec2 size);
    int coverRectangles(const ui::DrawList& list, host::vec2 size, host::vec2 target);

    const Font& font_;
    bool prepared_ = false, earlyDrawn_ = false;
    std::vector<ui::UIVertex> vertices_;
    std::vector<ui::UIDraw> draws_;
    std::vector<ui::vec2> coverVertices_;
    GLuint shapeProgram_ = 0, glyphProgram_ = 0, coverProgram_ = 0, vao_ = 0, coverVao_ = 0, atlas_ = 0;
    StreamBuffer vertexBuffer_{GL_ARRAY_BUFFER}, coverBuffer_{GL_ARRAY_BUFFER};
};

} // namespace backends
