/*
 * Keeps a colour texture and a depth buffer of a chosen pixel size behind one framebuffer, then
 * copies the colour to framebuffer 0 with one large triangle. A frame takes its size from
 * scaledSize(), passes it to begin(), draws, and ends with finish() and the window's own size.
 * Storage is allocated again when the size differs from the last begin().
 */
#include "platform/backends/ScaledTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/GlProgram.h"

namespace backends {

namespace {

// A triangle that covers the screen; the texture is already encoded for it.
const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is written as 1, whatever blending left in the texture.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

} // namespace

ScaledTarget::ScaledTarget() {
    program_ = linkProgram(kVertex, kFragment, "scaled scene");
    // The triangle's corners come from gl_VertexID, so this array object stays without attributes.
    glGenVertexArrays(1, &vao_);
}

ScaledTarget::~ScaledTarget() {
    // Names still 0 because begin() never ran are ignored by the glDelete calls.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

host::vec2 ScaledTarget::scaledSize(host::vec2 size, float scale) {
    scale = std::clamp(scale, 0.5f, 1.0f);
    // A 1280 by 720 window at 0.75 gives 960 by 540; the floor of 1 keeps an empty window from
    // yielding a zero size.
    return {std::max(1.0f, std::round(size.x * scale)), std::max(1.0f, std::round(size.y * scale))};
}

GLuint ScaledTarget::begin(host::vec2 size) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenTextures(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is one mip level, and the default minifying filter expects more, which would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    // Neither viewport nor clear happens here; the drawing that follows has to do both.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return framebuffer_;
}

void ScaledTarget::finish(host::vec2 windowSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(windowSize.x), static_cast<GLsizei>(windowSize.y));
    // State left on by the scene could reject or clip the triangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace backends
