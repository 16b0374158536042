#pragma once
#include "platform/Component.h"

namespace scene {

/// Keeps the canvas at least its reference size both ways: a window wider than
/// the design scales with its height, a narrower or taller one with its width.
class CanvasFit : public host::Component {
public:
    void onEnable() override { fit(); }
    void update() override { fit(); }

private:
    void fit();
};

} // namespace scene
