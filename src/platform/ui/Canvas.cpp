/*
 * Relates screen pixels to canvas units and gives each canvas, copies included, a serial number of
 * its own.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Engine.h"

namespace ui {

namespace {
std::uint64_t nextSerial = 0;
}

Canvas::Canvas() : serial_(nextSerial++) {}
Canvas::Canvas(const Canvas& o)
    : Component(o), Registered<Canvas>(o), referenceResolution(o.referenceResolution), match(o.match),
      sortOrder(o.sortOrder), serial_(nextSerial++) {}

vec2 Canvas::screenSize() {
    // A minimised window can report no pixels at all: one keeps every scale finite.
    if (host::Engine* e = host::Engine::current()) return glm::max(e->input().screenSize, vec2(1));
    return {1280, 720};
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const vec2 s = screenSize();
    const float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
    // Blending the logarithms multiplies the two ratios by weight: a 1000x1000 reference on a
    // 2000x1000 screen gives lw = 1 and lh = 0, so match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * match);
}

vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

} // namespace ui
