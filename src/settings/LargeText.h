#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

/// Scales everything under its object (the HUD) by a factor: every element's
/// size and offset from its anchors, and every label's type size, so each
/// piece grows away from the edge or corner it is anchored to.
class LargeText : public host::Component {
public:
    void setFactor(float factor);
    float factor() const { return factor_; }

private:
    struct Kept {
        host::Ref<ui::RectTransform> rect;
        ui::vec2 size, position;
    };
    struct KeptText {
        host::Ref<ui::Text> text;
        float size;
    };
    void remember();
    std::vector<Kept> rects_;
    std::vector<KeptText> texts_;
    bool remembered_ = false;
    float factor_ = 1;
};
