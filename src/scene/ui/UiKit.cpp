/*
 * Builds the interface's elements as children of a given parent. Each builder ends up in
 * element(), which creates the object and gives it its RectTransform before a graphic is added,
 * and hands back the object or the component that a caller is likely to change later. Sizes are
 * worked out once from the Place passed in, so resizing an element afterwards refits neither its
 * icon nor its caption. Two parts act on what is already built: matchCaptions() finds captions by
 * the child name that button() gives them, and StackDown places its children again at every late
 * update.
 */
#include "scene/ui/UiKit.h"

#include <algorithm>

#include "sound/Soundmanager.h"

namespace scene::uikit {

namespace {
// How wide a letter of the interface's font is at most, in line heights,
// by kind: a little over the widest of each, so that an estimate never falls
// short of the drawn text.
float letterWidth(char c) {
    // The narrow and wide letters must be tested before the ranges below, which contain them too:
    // 'i' would otherwise count 0.56 and 'W' 0.7.
    if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == 'I' || c == '.' || c == ',' || c == ':' || c == '!' || c == '\'')
        return 0.3f;
    if (c == 'M' || c == 'W' || c == 'm' || c == 'w') return 0.87f;
    if (c >= 'a' && c <= 'z') return 0.56f;
    if (c >= '0' && c <= '9') return 0.56f;
    if (c >= 'A' && c <= 'Z') return 0.7f;
    // Works on bytes, so each byte of a UTF-8 character outside ASCII lands here: a three-byte
    // arrow counts 2.55, which errs towards shrinking.
    return 0.85f;
}

// A caption shrinks rather than spill out of its button.
float fitting(const std::string& text, float width, float size) {
    float em = 0;
    for (char c : text) em += letterWidth(c);
    // "Play" is 0.7 + 0.3 + 0.56 + 0.56 = 2.12 em, so at size 44 it needs 93.3 units; in a width
    // of 80 it comes down to 44 * 80 / 93.3, about 37.7. Empty text needs 0 and keeps its size.
    const float need = em * size;
    return need > width ? size * width / need : size;
}

void click() {
    // Looked up at each click, so a button may be built before the sound manager exists; without
    // one the click is silent.
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->OpenSoundClic();
}
} // namespace

host::GameObject& element(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p) {
    host::GameObject& o = s.createObject(name, &parent);
    o.addComponent<ui::RectTransform>().place(p.anchor, p.size, p.pos, p.pivot);
    return o;
}

host::GameObject& element(host::Scene& s, host::GameObject& parent, const std::string& name, const Fill& f) {
    host::GameObject& o = s.createObject(name, &parent);
    o.addComponent<ui::RectTransform>().stretch(f.inset);
    return o;
}

host::GameObject& backdrop(host::Scene& s, host::GameObject& parent, const std::string& name, const vec4& color) {
    host::GameObject& o = element(s, parent, name, Fill{});
    o.addComponent<ui::Panel>(color);
    return o;
}

host::GameObject& card(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p, const vec4& color) {
    host::GameObject& o = element(s, parent, name, p);
    o.addComponent<ui::Panel>(color, 18.0f);
    return o;
}

ui::Text& label(host::Scene& s, host::GameObject& parent, const std::string& name, const std::string& text, float size,
                const Place& p, ui::Alignment a, const vec4& color) {
    host::GameObject& o = element(s, parent, name, p);
    return o.addComponent<ui::Text>(text, size, color, a);
}

Icon& icon(host::Scene& s, host::GameObject& parent, Icon::Kind kind, const Place& p, const std::string& name) {
    return element(s, parent, name, p).addComponent<Icon>(kind);
}

ui::Event<> clicking(const ui::Binding<>& op) { return {ui::Binding<>(&click), op}; }

ui::Button& button(host::Scene& s, host::GameObject& parent, const std::string& name, const std::string& caption,
                   Icon::Kind kind, const Place& p, const ui::Binding<>& op, Look look) {
    host::GameObject& o = element(s, parent, name, p);
    const vec4 fill = look == Look::Primary ? kAccent : kSecondary;
    const vec4 ink = look == Look::Primary ? kAccentInk : kText;
    auto& b = o.addComponent<ui::Button>(fill, clicking(op), look == Look::Round ? p.size.y / 2 : 20.0f);
    // A button 96 high gets an icon of 52.8; from about 102 high the cap of 56 holds.
    const float side = std::min(p.size.y * 0.55f, 56.0f);
    const vec4 glyph = Icon::coloured(kind) ? vec4(1) : ink;
    if (caption.empty()) {
        icon(s, o, kind, Place{vec2(0.5f), vec2(side)}).color = glyph;
        return b;
    }
    // Icon on the left, the caption in the rest of the button; a narrow
    // button keeps less room round them for its word.
    const float pad = std::min(20.0f, 0.08f * p.size.x);
    icon(s, o, kind, Place{{0, 0.5f}, vec2(side), {pad, 0}, {0, 0.5f}}).color = glyph;
    // The three pads are the left edge, the gap after the icon and the right edge. At 300 x 96 the
    // side is 52.8 and the pad 20, so the caption starts at 92.8, is 187.2 wide and ends at 280.
    const float width = p.size.x - side - 3 * pad;
    // matchCaptions() searches for the name "caption", so the two must change together.
    label(s, o, "caption", caption, fitting(caption, width, look == Look::Primary ? kHeading : kBody),
          Place{{0, 0.5f}, {width, p.size.y}, {side + 2 * pad, 0}, {0, 0.5f}},
          ui::Alignment::MiddleCenter, ink);
    return b;
}

void matchCaptions(std::span<ui::Button* const> buttons) {
    const auto caption = [](ui::Button* b) {
        host::GameObject* o = b ? b->gameObject().findChild("caption") : nullptr;
        return o ? o->getComponent<ui::Text>() : nullptr;
    };
    // Zero means no caption found yet. The smallest size has to be known before any is written,
    // hence two passes; sizes of 30, 26 and 30 all become 26. Null buttons and icon-only ones are
    // skipped in both.
    float size = 0;
    for (ui::Button* b : buttons)
        if (ui::Text* t = caption(b)) size = size > 0 ? std::min(size, t->fontSize) : t->fontSize;
    for (ui::Button* b : buttons)
        if (ui::Text* t = caption(b)) t->fontSize = size;
}

ui::Slider& bar(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p, const vec4& fill, float max) {
    host::GameObject& o = element(s, parent, name, p);
    auto& sl = o.addComponent<ui::Slider>();
    sl.fillColor = fill;
    sl.color = vec4(1, 1, 1, 0.18f);
    sl.interactable = false;
    sl.raycastTarget = false;
    sl.cornerRadius = p.size.y / 2;
    sl.setMaxValue(max);
    return sl;
}

ui::Text& counter(host::Scene& s, host::GameObject& parent, const std::string& chipName, const std::string& labelName,
                  Icon::Kind kind, const Place& p, float size) {
    host::GameObject& chip = card(s, parent, chipName, p, kChip);
    // Leaves 8 units above and below the icon. In a 160 x 56 chip the icon is 40 wide from x = 10,
    // and the label runs from 60 to 150, which keeps 10 units on either side of it.
    const float side = p.size.y - 16;
    icon(s, chip, kind, Place{{0, 0.5f}, vec2(side), {10, 0}, {0, 0.5f}});
    return label(s, chip, labelName, "0", size, Place{{0, 0.5f}, {p.size.x - side - 30, p.size.y}, {side + 20, 0}, {0, 0.5f}},
                 ui::Alignment::MiddleLeft);
}

void StackDown::lateUpdate() {
    float y = 0;
    for (host::Transform* child : transform().children()) {
        host::GameObject& o = child->gameObject();
        ui::RectTransform* rt = o.getComponent<ui::RectTransform>();
        if (!rt || !o.activeSelf()) continue;
        // Up is positive, so the running depth is negated; x is left alone. Shown children 40 and
        // 60 high with a gap of 10 land at 0 and -50, and a third at -120.
        rt->anchoredPosition.y = -y;
        y += rt->sizeDelta.y + gap;
    }
}

} // namespace scene::uikit
