/*
 * Turns a UI draw list into triangles and draws them in two passes around the scene. The geometry
 * is built and uploaded once a frame by whichever of cover and draw runs first, and both passes
 * then walk the same runs, picked by their early flag. When the scene is drawn at full size, the
 * first pass draws the early runs in colour and depth; when it is scaled, that pass writes only
 * depth, and the early runs are drawn afterwards with the rest. Two flags, prepared_ and
 * earlyDrawn_, carry this from cover to draw, so cover has to come first within a frame.
 */
#include "platform/backends/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/backends/GlProgram.h"

namespace backends {

namespace {

// Positions are in pixels with y pointing up, as in GL: on an 800 pixel wide screen x = 200 gives
// 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
// UI colours are linear like the scene's; the screen wants sRGB. Each shape
// is one flat colour, so the curve is applied per vertex, not per pixel, and
// the colour is not interpolated.
vec3 encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    vUv = aUv;
    vColor = vec4(encode(aColor.rgb), aColor.a);
    // The nearest depth, for the shapes drawn before the scene.
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0, 1.0);
}
)";

// Built twice: shapes never read the atlas (a filtered texture read is most
// of a pixel's cost in a software renderer), glyphs take their alpha from it.
const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
#if GLYPHS
    oColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#else
    oColor = vColor;
#endif
}
)";

// Depth only, at the near plane: the scene's depth test then fails there.
const char* kCoverVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0, 1.0);
}
)";
const char* kCoverFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Thinner covers save less shading than their triangles cost.
constexpr float kThinnestCover = 8;

} // namespace

UIRenderer::UIRenderer(const Font& font) : font_(font) {
    // GLSL wants #version ahead of everything else, so kFragment leaves it out and each build puts
    // it in front together with its GLYPHS value.
    shapeProgram_ = linkProgram(kVertex, (std::string("#version 300 es\n#define GLYPHS 0\n") + kFragment).c_str(), "UI");
    glyphProgram_ = linkProgram(kVertex, (std::string("#version 300 es\n#define GLYPHS 1\n") + kFragment).c_str(), "UI text");
    coverProgram_ = linkProgram(kCoverVertex, kCoverFragment, "UI cover");
    glGenVertexArrays(1, &vao_);
    glGenVertexArrays(1, &coverVao_);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Texels are single bytes and rows are tightly packed; with GL's default alignment of 4 the 2
    // and 1 texel wide levels would be read with padding they don't have.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Mipmaps keep small text from shimmering when the large glyphs shrink.
    // Averaged here: a software driver would first build a shader of its own for it.
    std::vector<std::uint8_t> level = font.atlas(), next;
    int side = font.atlasSize();
    // The chain has to go down to 1x1: with a mipmap filter an incomplete texture samples as
    // black, and glyphs, whose alpha is the red channel, would vanish.
    for (GLint n = 0;; ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, level.data());
        if (side == 1) break;
        const int half = side / 2;
        next.assign(static_cast<std::size_t>(half) * static_cast<std::size_t>(half), 0);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x) {
                auto at = [&](int dx, int dy) {
                    return static_cast<unsigned>(level[static_cast<std::size_t>(2 * y + dy) * static_cast<std::size_t>(side) +
                                                       static_cast<std::size_t>(2 * x + dx)]);
                };
                // Adding 2 rounds to nearest: 255, 255, 0, 0 gives 512 / 4 = 128 where plain
                // division would give 127. The largest sum, 1022, still yields 255.
                next[static_cast<std::size_t>(y) * static_cast<std::size_t>(half) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
        level.swap(next);
        side = half;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The stream buffers are members that delete their own GL names after this body, so the context
// must stay current until they are gone too.
UIRenderer::~UIRenderer() {
    glDeleteTextures(1, &atlas_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &coverVao_);
    glDeleteProgram(coverProgram_);
    glDeleteProgram(shapeProgram_);
    glDeleteProgram(glyphProgram_);
}

void UIRenderer::prepare(const ui::DrawList& list) {
    ui::buildUIGeometry(list, font_.metrics(), vertices_, draws_);
    // Set for an empty list as well, so that draw doesn't build the same geometry a second time.
    prepared_ = true;
    if (draws_.empty()) return;
    glBindVertexArray(vao_);
    vertexBuffer_.write(vertices_.data(), vertices_.size() * sizeof(ui::UIVertex));
    // Each write may fill another of the stream's buffers.
    const auto stride = static_cast<GLsizei>(sizeof(ui::UIVertex));
    // glVertexAttribPointer records the buffer bound at the time of the call, so this has to
    // follow the write, which leaves the buffer it filled bound.
    auto attribute = [&](GLuint slot, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(ui::UIVertex, position));
    attribute(1, 2, offsetof(ui::UIVertex, uv));
    attribute(2, 4, offsetof(ui::UIVertex, color));
    glBindVertexArray(0);
}

// Draws the runs of one kind in list order, so later ones land on top. Blending and depth state
// are the caller's to set.
int UIRenderer::drawRuns(bool early, host::vec2 size) {
    glBindVertexArray(vao_);
    for (GLuint p : {shapeProgram_, glyphProgram_}) {
        glUseProgram(p);
        glUniform2f(glGetUniformLocation(p, "uScreen"), size.x, size.y);
        glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
    }
    // The loop above ends with the glyph program in use, and this must match it, or the first run
    // could skip a switch it needs.
    GLuint program = glyphProgram_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);

    const ui::Rect screen{host::vec2(0), size};
    int calls = 0;
    for (const ui::UIDraw& d : draws_) {
        if (d.early != early) continue;
        const ui::Rect clip = d.clip.intersect(screen);
        if (clip.size.x <= 0 || clip.size.y <= 0) continue;
        if (clip == screen) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2
            // becomes 10 to 21, 11 pixels wide.
            const auto x0 = static_cast<GLint>(std::floor(clip.min.x)), y0 = static_cast<GLint>(std::floor(clip.min.y));
            const auto x1 = static_cast<GLint>(std::ceil(clip.max().x)), y1 = static_cast<GLint>(std::ceil(clip.max().y));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        }
        if (const GLuint p = d.glyphs ? glyphProgram_ : shapeProgram_; p != program) glUseProgram(program = p);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        ++calls;
    }
    // The scissor also crops clears, so it must not stay on after the last run.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

int UIRenderer::cover(const ui::DrawList& list, host::vec2 size, host::vec2 target) {
    prepare(list);
    earlyDrawn_ = false;
    // Checked after prepare, so draw still finds this frame's geometry.
    if (size.x <= 0 || size.y <= 0) return 0;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // All early shapes share one depth, so GL_LESS would reject a shape lying on an earlier one.
    // The test itself stays enabled because GL writes no depth without it.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    int calls = 0;
    if (target == size) {
        // At the nearest depth, which the scene's depth test then fails.
        calls = drawRuns(true, size);
        earlyDrawn_ = true;
    } else {
        calls = coverRectangles(list, size, target);
    }
    glDepthFunc(GL_LESS);
    return calls;
}

int UIRenderer::coverRectangles(const ui::DrawList& list, host::vec2 size, host::vec2 target) {
    coverVertices_.clear();
    const host::vec2 scale = target / size;
    // Only whole pixels inside a rectangle, whose centres the shape surely
    // covers, and one more round it, which the stretch's filter reads.
    for (const ui::Rect& r : list.covered) {
        // At half scale, an extent from 101 to 301 becomes 50.5 to 150.5, then 52 to 149 after
        // rounding inwards and giving up a pixel at each end.
        const host::vec2 lo = glm::max(glm::ceil(r.min * scale) + 1.0f, host::vec2(0));
        const host::vec2 hi = glm::min(glm::floor(r.max() * scale) - 1.0f, target);
        // Rectangles wholly off the target come out with a negative extent and are dropped here
        // too.
        if (hi.x - lo.x < kThinnestCover || hi.y - lo.y < kThinnestCover) continue;
        const ui::vec2 b{hi.x, lo.y}, d{lo.x, hi.y};
        coverVertices_.insert(coverVertices_.end(), {lo, b, hi, lo, hi, d});
    }
    if (coverVertices_.empty()) return 0;
    glBindVertexArray(coverVao_);
    coverBuffer_.write(coverVertices_.data(), coverVertices_.size() * sizeof(ui::vec2));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ui::vec2), nullptr);
    glUseProgram(coverProgram_);
    glUniform2f(glGetUniformLocation(coverProgram_, "uScreen"), target.x, target.y);
    // The cover's fragment shader outputs no colour, so what it would leave in the colour buffer
    // is undefined.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(coverVertices_.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    return 1;
}

int UIRenderer::draw(const ui::DrawList& list, host::vec2 size) {
    // After cover, `list` is not read again: it must be the list cover was given, unchanged since.
    if (!prepared_) prepare(list);
    prepared_ = false;
    if (draws_.empty()) return 0;
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The early shapes come first wherever they were not drawn before the scene.
    int calls = earlyDrawn_ ? 0 : drawRuns(true, size);
    earlyDrawn_ = false;
    calls += drawRuns(false, size);
    glDisable(GL_BLEND);
    // Depth clears obey this mask, so the next frame's clear would do nothing to depth if it
    // stayed off.
    glDepthMask(GL_TRUE);
    return calls;
}

} // namespace backends
