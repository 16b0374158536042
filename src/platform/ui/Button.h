#pragma once
#include "platform/ui/Binding.h"
#include "platform/ui/Graphic.h"

namespace ui {

/// A pressable rectangle. Its operation runs when the pointer is released over
/// it after being pressed on it (and not dragged away into a scroll).
class Button : public Graphic {
public:
    Button() = default;
    Button(const vec4& c, Event<> op, float radius = 10) : onClick(std::move(op)), cornerRadius(radius) { color = c; }
    Event<> onClick;
    bool interactable = true;
    float cornerRadius = 10;        ///< canvas units
    float pressedShade = 0.8f;      ///< colour factor while held down

    /// Held down by the pointer right now.
    bool pressed() const { return pressed_; }
    void draw(DrawList& out, const Rect& r, float scale) const override;

private:
    friend class EventSystem;
    bool pressed_ = false;
};

/// A horizontal bar showing `value` between `minValue` and `maxValue`.
/// Dragging on it sets the value while it is enabled and interactable; it is
/// drawn while its object is active even when disabled.
class Slider : public Graphic {
public:
    Slider() { color = {0.1f, 0.1f, 0.15f, 0.6f}; }
    vec4 fillColor{0.3f, 0.8f, 0.4f, 1};
    vec4 handleColor{1, 1, 1, 1};
    bool showHandle = false;
    bool interactable = true;
    bool wholeNumbers = false;
    float cornerRadius = 6;  ///< canvas units
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    float value() const { return value_; }
    /// Clamped to [min, max] (and rounded with whole numbers); tells
    /// onValueChanged when it changes.
    void setValue(float v);
    /// 0..1 between min and max.
    float normalizedValue() const;

    void draw(DrawList& out, const Rect& r, float scale) const override;
    bool drawnWhenDisabled() const override { return true; }

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

} // namespace ui
