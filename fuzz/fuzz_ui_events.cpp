// Pointer streams into the interface's event system: buttons inside a list
// that scrolls, a slider, and buttons whose operations clone, destroy and hide
// elements while the pointer is on them. Four bytes per event.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UISystem.h"

using namespace host;

namespace {

float unit(std::uint8_t b) { return static_cast<float>(b) / 255.0f; }

// What the buttons do: each reaches the scene the way a game component would.
class Actions : public Component {
public:
    // Tested before each use, because a click can take one away: after destroyCard the destroy
    // button is still there to be clicked again.
    Ref<GameObject> card, list, other;
    Ref<ui::ScrollView> view;
    Ref<ui::Slider> slider;
    int clicks = 0;

    void count() { ++clicks; }
    void cloneCard() {
        // The copy goes under the card's own parent. card keeps naming the original, so later
        // clones and destroyCard still act on that one.
        if (card) scene().instantiate(Template(*card), card->transform().parent() ? &card->transform().parent()->gameObject() : nullptr);
    }
    void destroyCard() {
        if (card) scene().destroy(*card);
    }
    void hideList() {
        if (list) list->setActive(!list->activeSelf());
    }
    void swapContent() {
        // One way: nothing sets the first content back. The click can come from a button inside
        // the very content being replaced.
        if (view && other) view->setContent(other->getComponent<ui::RectTransform>());
    }
    void nudge(float v) {
        // 0.5 fails the test above 0.9, so if setValue reports its change here again, the nesting
        // ends after one level.
        if (slider && v > 0.9f) slider->setValue(0.5f);  // an operation that sets its own slider
    }
    void scrolled(vec2 p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    }
};

GameObject& element(Scene& s, GameObject& parent, const char* name, vec2 anchor, vec2 size) {
    GameObject& o = s.createObject(name, &parent);
    o.addComponent<ui::RectTransform>().place(anchor, size);
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built anew for each input, so that no scene or pointer state carries over from the one
    // before.
    Engine engine;
    engine.log().echo = false;
    engine.registerScene("ui", [](Scene&) {});
    engine.loadScene("ui");
    Scene& s = engine.scene();
    GameObject& canvas = s.createObject("canvas");
    canvas.addComponent<ui::Canvas>().referenceResolution = {960, 720};
    canvas.addComponent<ui::RectTransform>().stretch();
    Actions& act = s.createObject("actions").addComponent<Actions>();

    GameObject& list = element(s, canvas, "list", {0.5f, 0.6f}, {600, 200});
    auto& view = list.addComponent<ui::ScrollView>();
    // Anchors and pivot meet at the left middle, so sizeDelta is the plain size and the content
    // extends to the right. At 2000 wide it overflows the 600 wide list; at 100 it fits inside.
    const auto content = [&](const char* name, float width) -> GameObject& {
        GameObject& c = s.createObject(name, &list);
        auto& rt = c.addComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
        rt.sizeDelta = {width, 200};
        return c;
    };
    GameObject& cards = content("cards", 2000);
    GameObject& other = content("other", 100);
    view.setContent(cards.getComponent<ui::RectTransform>());
    view.onValueChanged = ui::Binding<vec2>(act, &Actions::scrolled);
    using B = ui::Binding<>;
    const struct { const char* name; B op; } buttons[] = {
        {"count", B(act, &Actions::count)},     {"clone", B(act, &Actions::cloneCard)},
        {"destroy", B(act, &Actions::destroyCard)}, {"hide", B(act, &Actions::hideList)},
        {"swap", B(act, &Actions::swapContent)},
    };
    for (std::size_t k = 0; k < std::size(buttons); ++k) {
        GameObject& b = element(s, cards, buttons[k].name, {0, 0.5f}, {180, 160});
        // Places run 100, 300, 500, 700, 900; at 180 wide that leaves gaps of 20, so the pointer
        // can also land between buttons.
        b.getComponent<ui::RectTransform>()->anchoredPosition.x = 100 + 200 * static_cast<float>(k);
        b.addComponent<ui::Button>(vec4(1), buttons[k].op);
        if (k == 0) act.card = &b;
    }
    element(s, other, "lone", {0.5f, 0.5f}, {80, 80}).addComponent<ui::Button>(vec4(1), B(act, &Actions::count));
    GameObject& sl = element(s, canvas, "slider", {0.5f, 0.2f}, {400, 40});
    auto& slider = sl.addComponent<ui::Slider>();
    slider.onValueChanged = ui::Binding<float>(act, &Actions::nudge);
    act.list = &list;
    act.other = &other;
    act.view = &view;
    act.slider = &slider;

    Input& in = engine.input();
    constexpr double kSteps[] = {1.0 / 144, 1.0 / 60, 1.0 / 30, 0.5};
    int frames = 0;
    // A tail shorter than four bytes is ignored. The frame cap is tested between events, so the
    // last event can pass it by up to 60.
    for (std::size_t i = 0; i + 4 <= size && frames < 20000; i += 4) {
        // op picks the event, a and b its place or settings, c the frame step afterwards. As a
        // place, byte 0 lands at -0.1 of the screen and 255 at 1.1.
        const std::uint8_t op = data[i], a = data[i + 1], b = data[i + 2], c = data[i + 3];
        // Now and then a little off the screen, as a drag that leaves the window is.
        const vec2 at{(unit(a) * 1.2f - 0.1f) * in.screenSize.x, (unit(b) * 1.2f - 0.1f) * in.screenSize.y};
        switch (op % 6) {
        case 0: in.pointerDown(at); break;
        case 1: in.pointerMove(at); break;
        case 2: in.pointerUp(at); break;
        // Sizes run from 0 to 2040 in steps of 8, so an empty screen is among them; the next
        // event's place uses the new size.
        case 3: in.screenSize = {static_cast<float>(a) * 8, static_cast<float>(b) * 8}; break;
        case 4: slider.interactable = a & 1; view.inertia = b & 1; break;
        default:
            for (int k = 0; k <= c % 60; ++k, ++frames) engine.frame(kSteps[a % 4]);
            break;
        }
        engine.frame(kSteps[c % 4]);
        ++frames;
        ui::DrawList list2;
        ui::buildDrawList(s, list2);
        // Checked after every event, since a zero-sized screen or swapped content could turn a
        // division into a place that is not finite.
        for (const auto& v : list2.vertices)
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) std::abort();
    }
    return 0;
}
