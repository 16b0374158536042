#pragma once
#include "platform/Handle.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ui {

/// A horizontal list that the pointer drags. Its rectangle is the viewport
/// (children are clipped to it); `content` is the RectTransform that moves
/// and can be switched to another at any time.
class ScrollView : public Graphic {
public:
    ScrollView() { color = vec4(0); }
    /// Tells where the content is, each time it moves: x is 0 at the left end, 1 at the right.
    Event<vec2> onValueChanged;
    float decelerationRate = 0.135f;  ///< speed kept after one second of coasting
    bool inertia = true;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_.reset(c); velocity_ = 0; }

    /// 0..1 across the scrollable range (0 when the content fits).
    vec2 normalizedPosition() const;
    void setHorizontalNormalizedPosition(float x);
    /// Moves the content by `pixels` (screen) and clamps it to the viewport.
    void scrollBy(float pixels);
    bool dragging() const { return dragging_; }
    /// The coasting speed after a fling, screen pixels per second (+ moves the content right).
    float velocity() const { return velocity_; }
    /// Ends the coasting at once.
    void stop() { velocity_ = 0; }

    void update() override;
    void draw(DrawList& out, const Rect& r, float scale) const override;

private:
    friend class EventSystem;
    // Scrollable range in screen pixels and the content's offset into it.
    bool range(float& offset, float& span) const;
    void moveContentBy(float pixels);

    host::Ref<RectTransform> content_;
    float velocity_ = 0;  // screen pixels per second
    bool dragging_ = false;
};

} // namespace ui
