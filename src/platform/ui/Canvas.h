#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/render/Registry.h"
#include "platform/ui/Rect.h"

namespace ui {

/// The root of a UI tree. It covers the screen; its children are laid out in
/// canvas units, which are screen pixels unless a reference resolution is set.
class Canvas : public host::Component, public host::Registered<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& o);

    /// Design size in canvas units; zero keeps one unit per screen pixel.
    vec2 referenceResolution{0};
    /// With a reference resolution: 0 scales with the width, 1 with the height,
    /// between the two in proportion.
    float match = 0.5f;
    /// Higher sort orders draw on top and receive the pointer first.
    int sortOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units.
    vec2 size() const;
    /// The screen size in pixels, as the backend reports it.
    static vec2 screenSize();

    std::uint64_t serial() const { return serial_; }

private:
    std::uint64_t serial_;
};

} // namespace ui
