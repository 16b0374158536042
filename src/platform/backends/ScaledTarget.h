#pragma once
// The scene drawn at a fraction of the window's pixels, for slow machines:
// into a texture of that size, then stretched over the window with linear
// filtering before the interface is drawn at full sharpness over it.
#include <epoxy/gl.h>

#include "platform/Math.h"

namespace backends {

class ScaledTarget {
public:
    /// Needs a current GL ES 3 context; throws std::runtime_error if its shader does not build.
    ScaledTarget();
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    /// The size to draw at for a window of `size` pixels and a scale of 0.5 to 1.
    static host::vec2 scaledSize(host::vec2 size, float scale);

    /// Binds a framebuffer of `size` pixels (made or resized as needed) and returns it.
    GLuint begin(host::vec2 size);
    /// Stretches what was drawn over the window's framebuffer of `windowSize` pixels; one draw call.
    void finish(host::vec2 windowSize);

private:
    GLuint program_ = 0, vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace backends
