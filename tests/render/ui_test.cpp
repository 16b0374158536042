/*
 * Checks the UI layer by building small canvases in a real engine and comparing layout, pointer
 * handling and draw output with numbers worked out by hand. Most tests start from a Screen, add
 * elements to its canvas, send pointer events that each advance one frame, then read the counters
 * of a Tally bound to a button or scroll view. Drawing tests fill a DrawList, either from the
 * scene or directly, and inspect its vertices, commands and covered rectangles. Expected pixels
 * depend on the 1000 by 500 screen that Screen sets up, with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UISystem.h"

using namespace host;
using namespace ui;

namespace {

struct Screen {
    // The scene is registered with an empty builder, so it holds just what a test adds. The canvas
    // is stretched over the screen, which makes an anchor of {0.5, 0.5} mean pixel (500, 250).
    Screen() {
        engine.registerScene("s", [](Scene&) {});
        engine.loadScene("s");
        engine.input().screenSize = {1000, 500};
        canvas = &engine.scene().createObject("canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>().stretch();
    }
    // With no parent given the element goes straight under the canvas. The anchor is a fraction of
    // the parent's rectangle, so a nested element moves with its parent.
    GameObject& element(const char* name, vec2 anchor, vec2 size, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().createObject(name, parent ? parent : canvas);
        o.addComponent<RectTransform>().place(anchor, size);
        return o;
    }
    // Each pointer helper runs a frame after its event, because the UI handles input during the
    // frame. Press and release therefore land in separate frames.
    void press(vec2 p) { engine.input().pointerDown(p); engine.frame(1.0 / 60); }
    void move(vec2 p) { engine.input().pointerMove(p); engine.frame(1.0 / 60); }
    void release(vec2 p) { engine.input().pointerUp(p); engine.frame(1.0 / 60); }
    Engine engine;
    GameObject* canvas;
};

// What a button or a list calls in these tests.
class Tally : public Component {
public:
    int clicks = 0, moves = 0;
    void click() { ++clicks; }
    void moved(vec2) { ++moves; }
};

} // namespace

TEST(RectLayout, AnchorsPivotSizeAndScaleGiveTheScreenRect) {
    Screen s;
    GameObject& box = s.element("box", {1, 1}, {200, 100});
    auto& rt = *box.getComponent<RectTransform>();
    rt.pivot = {1, 1};
    rt.anchoredPosition = {-10, -20};
    // The anchor is the screen's corner (1000, 500). The offset moves the pivot, here the box's
    // own upper-right corner, to (990, 480); taking off the size gives a minimum of (790, 380).
    EXPECT_EQ(rt.screenRect(), (Rect{{790, 380}, {200, 100}}));
    // A child stretched over its parent with an inset.
    GameObject& inner = s.engine.scene().createObject("inner", &box);
    inner.addComponent<RectTransform>().stretch(10);
    EXPECT_EQ(inner.getComponent<RectTransform>()->screenRect(), (Rect{{800, 390}, {180, 80}}));
    // A reference resolution scales canvas units to pixels.
    s.canvas->getComponent<Canvas>()->referenceResolution = {500, 250};
    // 1000/500 and 500/250 are both 2, so the expected factor is the same whichever axis is used.
    EXPECT_FLOAT_EQ(s.canvas->getComponent<Canvas>()->scaleFactor(), 2);
    // The scale applies to offset and size alike: the corner sits at (1000 - 20, 500 - 40) = (980,
    // 460), and a 400 by 200 box starts at (580, 260). The child's inset of 10 becomes 20 in the
    // same way.
    EXPECT_EQ(rt.screenRect(), (Rect{{580, 260}, {400, 200}}));
    EXPECT_EQ(findActiveElement(s.engine.scene(), "inner"), (Rect{{600, 280}, {360, 160}}));
    box.setActive(false);
    // The child itself was not switched off; an inactive parent is enough to make the lookup come
    // back empty.
    EXPECT_FALSE(findActiveElement(s.engine.scene(), "inner"));
}

TEST(ButtonPress, FiresOnReleaseOverTheButtonOnly) {
    Screen s;
    GameObject& b = s.element("play", {0.5f, 0.5f}, {100, 50});
    Tally& tally = b.addComponent<Tally>();
    // A reference to the live counter, so each check below reads the count as it stands after the
    // latest frame.
    const int& clicks = tally.clicks;
    b.addComponent<Button>(vec4(1), Binding<>(tally, &Tally::click));
    // The button spans x 450 to 550 and y 225 to 275, so the second point is well clear of it.
    const vec2 centre{500, 250}, outside{900, 450};

    s.press(centre);
    EXPECT_EQ(clicks, 0) << "a press alone does nothing";
    EXPECT_TRUE(b.getComponent<Button>()->pressed());
    s.release(centre);
    EXPECT_EQ(clicks, 1);

    s.press(centre);
    s.move(outside);
    s.release(outside);
    EXPECT_EQ(clicks, 1) << "released away from the button";

    s.press(outside);
    s.move(centre);
    s.release(centre);
    EXPECT_EQ(clicks, 1) << "pressed elsewhere, released over it";

    // A panel on top takes the pointer; a disabled or non-interactable button never fires.
    GameObject& cover = s.element("cover", {0.5f, 0.5f}, {300, 300});
    cover.addComponent<Panel>(vec4(0, 0, 0, 0.5f));
    s.press(centre);
    s.release(centre);
    EXPECT_EQ(clicks, 1) << "covered";
    // The cover has to go first; otherwise it would block the press and the next check would say
    // nothing about interactable.
    cover.setActive(false);
    b.getComponent<Button>()->interactable = false;
    s.press(centre);
    s.release(centre);
    EXPECT_EQ(clicks, 1) << "not interactable";

    // The game still sees the raw pointer the UI used.
    b.getComponent<Button>()->interactable = true;
    // Called directly instead of through press(), so that the pointer state can be read before a
    // frame runs. The frame that follows shows the press to the UI, and the release then makes the
    // second click.
    s.engine.input().pointerDown(centre);
    EXPECT_TRUE(s.engine.input().pointer.pressed);
    s.engine.frame(1.0 / 60);
    s.release(centre);
    EXPECT_EQ(clicks, 2);
}

TEST(ButtonPress, ALabelOnTheButtonPassesThePressToIt) {
    Screen s;
    GameObject& b = s.element("again", {0.5f, 0.5f}, {100, 50});
    Tally& tally = b.addComponent<Tally>();
    const int& clicks = tally.clicks;
    b.addComponent<Button>(vec4(1), Binding<>(tally, &Tally::click));
    GameObject& label = s.element("label", {0.5f, 0.5f}, {100, 50}, &b);
    // As a raycast target the label, which is as large as the button and lies over it, can be what
    // the pointer hits. The click counts only if the press is handed up to the parent.
    label.addComponent<Text>("AGAIN", 20).raycastTarget = true;
    s.press({500, 250});
    s.release({500, 250});
    EXPECT_EQ(clicks, 1);
}

TEST(UiBinding, AClonedButtonCallsTheClonesComponentAndKeepsOutsideTargets) {
    Screen s;
    GameObject& outside = s.engine.scene().createObject("counter");
    Tally& shared = outside.addComponent<Tally>();
    GameObject& b = s.element("card", {0.5f, 0.5f}, {100, 50});
    Tally& own = s.element("face", {0.5f, 0.5f}, {100, 50}, &b).addComponent<Tally>();
    // One target sits on a child of the button, inside the tree about to be copied, and the other
    // on a separate object. Cloning must redirect the first and leave the second alone.
    b.addComponent<Button>(vec4(1), Event<>{Binding<>(own, &Tally::click), Binding<>(shared, &Tally::click)});

    GameObject& copy = s.engine.scene().instantiate(Template(b), s.canvas);
    // The clone lies exactly over the original, so the original is switched off to leave a single
    // button under the pointer.
    b.setActive(false);
    s.press({500, 250});
    s.release({500, 250});
    Tally* cloned = copy.findChild("face")->getComponent<Tally>();
    ASSERT_NE(cloned, &own);
    EXPECT_EQ(cloned->clicks, 1) << "the clone's own part is told";
    EXPECT_EQ(own.clicks, 0) << "the original's part is not";
    EXPECT_EQ(shared.clicks, 1) << "a target outside the cloned tree stays the same";
}

TEST(UiBinding, CallsNothingOnceItsComponentIsGone) {
    Screen s;
    GameObject& o = s.element("play", {0.5f, 0.5f}, {100, 50});
    // The counter lives on an object of its own, so destroying it leaves the button and its event
    // in place.
    Tally& tally = s.engine.scene().createObject("counter").addComponent<Tally>();
    Button& b = o.addComponent<Button>(vec4(1), Binding<>(tally, &Tally::click));
    EXPECT_TRUE(b.onClick);
    s.engine.scene().destroy(tally.gameObject());
    // A frame passes before the check, so the binding is not required to turn empty within the
    // destroy call itself.
    s.engine.frame(1.0 / 60);
    EXPECT_FALSE(b.onClick) << "a dead target is nothing to call";
    s.press({500, 250});
    s.release({500, 250});  // must not reach the destroyed component
    // The dead binding stays in the list, with a null target; front() relies on it not having been
    // removed.
    EXPECT_EQ(b.onClick.bindings().front().target(), nullptr);
}

TEST(UiBinding, AnEventCallsItsBindingsInOrderEvenWhenACallReplacesThem) {
    // The bindings below are built from plain function pointers (the unary plus converts the
    // lambdas), which cannot capture, so they reach the list and the event through statics.
    // Statics outlive a run of the test, hence the clear.
    static std::vector<int> calls;
    calls.clear();
    static Event<int>* event = nullptr;
    Event<int> e{Binding<int>(+[](int v) {
                     calls.push_back(v);
                     *event = Binding<int>(+[](int v) { calls.push_back(100 + v); });
                 }),
                 Binding<int>(+[](int v) { calls.push_back(10 + v); })};
    // Must be set before the first call, since the first binding writes through this pointer.
    event = &e;
    e(1);  // the first replaces the list: the call in progress is not cut short
    e(2);
    // The first call adds 1 and swaps the list; the old second binding would have added 11 and is
    // not expected to run. The second call reaches the replacement, giving 100 + 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
}

TEST(ScrollViewDrag, DragScrollsTheSwitchableContentAndCancelsTheButton) {
    Screen s;
    GameObject& view = s.element("list", {0.5f, 0.5f}, {400, 100});
    auto& sv = view.addComponent<ScrollView>();
    // Without inertia the content stays where the drag left it, so positions can be checked right
    // after the release.
    sv.inertia = false;
    auto makeContent = [&](const char* name) {
        GameObject& c = s.engine.scene().createObject(name, &view);
        auto& rt = c.addComponent<RectTransform>();
        // Anchor and pivot both sit at the left middle, so an offset of 0 lines up the left edges.
        // Content 1200 wide in a view 400 wide can move 800 pixels, from 0 down to -800.
        rt.anchorMin = rt.anchorMax = {0, 0.5f};
        rt.pivot = {0, 0.5f};
        rt.sizeDelta = {1200, 100};
        return &rt;
    };
    RectTransform* a = makeContent("cards");
    RectTransform* b = makeContent("boards");
    Tally& tally = view.addComponent<Tally>();
    // One Tally serves both callbacks: clicks counts taps on the card, moves counts scroll
    // changes.
    const int &clicks = tally.clicks, &events = tally.moves;
    GameObject& card = s.element("card", {0.1f, 0.5f}, {100, 100}, &a->gameObject());
    card.addComponent<Button>(vec4(1), Binding<>(tally, &Tally::click));
    sv.onValueChanged = Binding<vec2>(tally, &Tally::moved);
    sv.setContent(a);

    const vec2 onCard = card.getComponent<RectTransform>()->screenRect().center();
    s.press(onCard);
    s.move(onCard - vec2(200, 0));
    s.release(onCard - vec2(200, 0));
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";
    EXPECT_GT(events, 0);
    EXPECT_NEAR(sv.normalizedPosition().x, 0.25f, 0.03f);  // 200 of 800 scrollable pixels

    // Dragging the other way past the start stops at 0.
    s.press({500, 250});
    // The content is near -200, so a drag of 500 would carry it to about +300 without the clamp.
    // The pointer also ends outside the view, which spans x 300 to 700.
    s.move({1000, 250});
    s.release({1000, 250});
    EXPECT_FLOAT_EQ(sv.normalizedPosition().x, 0);

    sv.setContent(b);
    s.press({500, 250});
    s.move({100, 250});
    s.release({100, 250});
    // The new content starts from its own offset of 0 and follows the 400 pixel drag, while the
    // old one must keep the 0 it was clamped to.
    EXPECT_NEAR(b->anchoredPosition.x, -400, 20);
    EXPECT_FLOAT_EQ(a->anchoredPosition.x, 0);
}

TEST(SliderValue, ClampsToItsRangeAndIsDrawnWhenDisabled) {
    Screen s;
    GameObject& o = s.element("timerforkey", {0.5f, 0.5f}, {200, 20});
    auto& slider = o.addComponent<Slider>();
    slider.setMaxValue(100);
    slider.setValue(150);
    EXPECT_FLOAT_EQ(slider.value(), 100);
    slider.setValue(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.setValue(25);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    // Lowering the maximum pulls the current value of 25 down to 10 at once, without another
    // setValue.
    slider.setMaxValue(10);
    EXPECT_FLOAT_EQ(slider.value(), 10);

    // The slider is the only thing in this scene that can draw, so any vertices must come from it
    // even while it is disabled.
    slider.setEnabled(false);
    DrawList list;
    buildDrawList(s.engine.scene(), list);
    EXPECT_FALSE(list.vertices.empty());
}

TEST(RadialFill, CoversTheSweptShareOfTheRectangle) {
    const Rect square{{0, 0}, {100, 100}};
    // On a square, every eighth of a turn sweeps an eighth of the area.
    for (int eighths = 0; eighths <= 8; ++eighths) {
        const float amount = static_cast<float>(eighths) / 8;
        // Rays at multiples of 45 degrees cut the square into eight triangles of 50 * 50 / 2 =
        // 1250. At other angles, or on an oblong, area would not be proportional to the amount.
        EXPECT_NEAR(fanArea(radialFillFan(square, amount)), 10000 * amount, 1) << amount;
    }
    // A quarter, clockwise from straight up, is the upper-right quadrant.
    for (vec2 p : radialFillFan(square, 0.25f)) {
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
    }
    // Counter-clockwise the same quarter is upper-left.
    for (vec2 p : radialFillFan(square, 0.25f, false)) EXPECT_LE(p.x, 50 + 1e-3f);
    // Out-of-range amounts clamp; an ellipse fills its inscribed disc.
    EXPECT_NEAR(fanArea(radialFillFan(square, 2)), 10000, 1);
    // The last argument selects the ellipse. A disc of radius 50 has an area of about 7854; the
    // fan has straight edges and falls slightly short, hence the wider tolerance.
    EXPECT_NEAR(fanArea(radialFillFan(square, 1, true, true)), glm::pi<float>() * 2500, 40);

    Image img;
    img.setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    img.setFillAmount(-1);
    EXPECT_FLOAT_EQ(img.fillAmount(), 0);
}

// The scene is left out under what the UI reports covered, so a covered
// rectangle must lie inside an opaque upright shape and its clip.
TEST(UiCovered, OnlyOpaqueUprightRectanglesWithinTheirClip) {
    const Rect box{{100, 50}, {200, 80}};
    // An alpha of 0.99 is as good as opaque to the eye, but must still not count as covering.
    const vec4 opaque{0.2f, 0.4f, 0.8f, 1}, seeThrough{0.2f, 0.4f, 0.8f, 0.99f};
    struct Case {
        const char* what;
        vec4 color;
        Rect clip;
        Affine transform;
        std::vector<Rect> covered;
    };
    // The clip of a fresh list serves as the unclipped case.
    const Rect noClip = DrawList{}.clip;
    // The box spans x 100 to 300 and y 50 to 130. Clipping to x 0 to 250 and y 0 to 100 leaves 150
    // by 50; moving by (10, -5) puts its minimum at (110, 45) with the size unchanged. A turned
    // box reports nothing, not even a smaller upright part.
    const Case cases[] = {
        {"opaque", opaque, noClip, {}, {box}},
        {"see-through", seeThrough, noClip, {}, {}},
        {"clipped", opaque, {{0, 0}, {250, 100}}, {}, {{{100, 50}, {150, 50}}}},
        {"clipped away", opaque, {{400, 0}, {50, 50}}, {}, {}},
        {"moved", opaque, noClip, {glm::mat2(1), {10, -5}}, {{{110, 45}, {200, 80}}}},
        {"turned", opaque, noClip, Affine::turnAbout(box.center(), 0.3f), {}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.clip = c.clip;
        list.transform = c.transform;
        list.addRect(box, c.color);
        EXPECT_EQ(list.covered, c.covered) << c.what;
        // Clearing has to drop the covered rectangles too, or a reused list would report shapes it
        // no longer draws.
        list.clear();
        EXPECT_TRUE(list.covered.empty()) << c.what;
    }

    // A rounded rectangle covers its cross, never a corner outside the arcs;
    // discs and fans cover nothing.
    DrawList list;
    const float radius = 20;
    list.addRoundedRect(box, radius, opaque);
    ASSERT_FALSE(list.covered.empty());
    float area = 0;
    for (const Rect& r : list.covered) {
        area += r.size.x * r.size.y;
        for (const vec2 p : {r.min, r.max(), vec2(r.min.x, r.max().y), vec2(r.max().x, r.min.y)}) {
            // Clamping to the box inset by the radius finds the nearest point of the inner core; a
            // point belongs to the rounded shape when it is within one radius of that. The box
            // corner (100, 50) clamps to (120, 70), about 28 away, and would fail.
            const vec2 inner = glm::clamp(p, box.min + radius, box.max() - radius);
            EXPECT_LE(glm::length(p - inner), radius + 1e-3f) << p.x << ", " << p.y;
        }
    }
    // 200 * 80 less four corner squares of 20 * 20 is 14400. Since the areas are summed,
    // overlapping rectangles would also make this fail.
    EXPECT_FLOAT_EQ(area, box.size.x * box.size.y - 4 * radius * radius);
    list.clear();
    list.addEllipse(box, opaque);
    list.addFan(radialFillFan(box, 0.5f), opaque);
    EXPECT_TRUE(list.covered.empty());
}

// A minimised window can report a drawable of no pixels; the interface must
// still lay out and draw in finite numbers, and come back when the window does.
TEST(CanvasScale, AScreenWithNoPixelsKeepsEveryRectangleFinite) {
    Screen s;
    s.canvas->getComponent<Canvas>()->referenceResolution = {960, 720};
    GameObject& card = s.element("card", {0.5f, 0.5f}, {300, 200});
    card.addComponent<Panel>(vec4(1), 18.0f);
    const auto finite = [](vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    // Both axes are zero, then each alone, and a normal size comes last so that the final check
    // sees the recovery.
    for (const vec2 size : {vec2(0, 0), vec2(0, 720), vec2(1280, 0), vec2(1280, 720)}) {
        s.engine.input().screenSize = size;
        // Besides sending input, these run frames at the current size, so pointer handling goes
        // through the degenerate layout as well.
        s.press(size * 0.5f);
        s.release(size * 0.5f);
        const float scale = s.canvas->getComponent<Canvas>()->scaleFactor();
        // Finite is not enough: a scale of zero would pass that test and still break anything that
        // divides by it.
        EXPECT_TRUE(std::isfinite(scale) && scale > 0) << size.x << " x " << size.y << ": " << scale;
        EXPECT_TRUE(finite(card.getComponent<RectTransform>()->screenRect().size)) << size.x << " x " << size.y;
        DrawList list;
        buildDrawList(s.engine.scene(), list);
        ASSERT_FALSE(list.vertices.empty()) << size.x << " x " << size.y;
        for (const auto& v : list.vertices) ASSERT_TRUE(finite(v.position)) << size.x << " x " << size.y;
    }
    EXPECT_EQ(card.getComponent<RectTransform>()->screenRect().center(), vec2(640, 360));
}

namespace {

// `p` turned by `degrees` about `pivot`, counter-clockwise with y up.
vec2 turned(vec2 p, vec2 pivot, float degrees) {
    // The usual rotation: (1, 0) turned by 90 degrees about the origin becomes (0, 1).
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    const vec2 d = p - pivot;
    return pivot + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

DrawList drawn(Scene& scene) {
    DrawList list;
    buildDrawList(scene, list);
    return list;
}

} // namespace

// A card turned about its z axis is drawn turned about its pivot: its shapes,
// its text and its child's shapes, and the label beside it stays upright.
TEST(UiTurn, AnElementAndItsChildrenAreDrawnTurnedAboutThePivot) {
    // Pivots at the centre and at two corners, with a quarter turn, an oblique one, a negative one
    // and one past half a turn.
    const struct { vec2 pivot; float degrees; } cases[] = {
        {vec2(0.5f), 90}, {vec2(0.5f), 30}, {{0, 1}, -45}, {{1, 0}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y << " by " << c.degrees);
        Screen s;
        // Created before the card, so its text command comes first in the list; the checks on
        // texts[0] and texts[1] depend on that order.
        s.element("beside", {0.1f, 0.1f}, {80, 40}).addComponent<Text>("GO", 20);
        GameObject& card = s.element("card", {0.5f, 0.5f}, {200, 100});
        auto& rt = *card.getComponent<RectTransform>();
        rt.pivot = c.pivot;
        rt.anchoredPosition = {30, -20};
        card.addComponent<Panel>(vec4(1), 12.0f);
        GameObject& item = s.element("item", {0, 1}, {50, 30}, &card);
        item.getComponent<RectTransform>()->pivot = {0, 1};
        item.addComponent<Image>(vec4(1), ImageShape::Ellipse);
        s.element("caption", {0.5f, 0}, {100, 20}, &card).addComponent<Text>("CARD", 16);

        // This list and the pivot are taken before the rotation, as the reference that later
        // positions are turned from.
        const DrawList upright = drawn(s.engine.scene());
        const vec2 pivot = rt.screenPosition();
        card.transform().rotate(vec3(0, 0, c.degrees));
        // The remainder folds the difference into -pi to pi, so 200 degrees may also be reported
        // as -160.
        EXPECT_NEAR(std::remainder(rt.turn() - glm::radians(c.degrees), glm::two_pi<float>()), 0, 1e-5f);
        const DrawList now = drawn(s.engine.scene());
        ASSERT_EQ(now.vertices.size(), upright.vertices.size());
        ASSERT_FALSE(now.vertices.empty());
        // Vertices are paired by index, which needs the same count and order in both lists. Each
        // is expected to be turned, because the unturned label appears as a text command and not
        // as vertices.
        for (std::size_t i = 0; i < now.vertices.size(); ++i) {
            const vec2 want = turned(upright.vertices[i].position, pivot, c.degrees);
            ASSERT_NEAR(glm::distance(now.vertices[i].position, want), 0, 1e-3f) << "vertex " << i;
        }
        // Text keeps its upright box and carries the turn to its glyphs.
        std::vector<const DrawList::Command*> texts;
        for (const auto& cmd : now.commands)
            if (cmd.kind == DrawList::Command::Kind::Text) texts.push_back(&cmd);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_TRUE(texts[0]->transform.isIdentity()) << texts[0]->text;
        const vec2 corner = texts[1]->rect.min;
        EXPECT_NEAR(glm::distance(texts[1]->transform.apply(corner), turned(corner, pivot, c.degrees)), 0, 1e-3f);

        // The element's own rectangle stays its upright layout; the box it covers turns.
        const Rect up = rt.screenRect(), box = rt.screenBounds();
        EXPECT_EQ(up.size, vec2(200, 100));
        // The turned corners lie on the very edge of the bounds, so the box is grown by 0.001 on
        // each side before the test.
        for (vec2 p : {up.min, up.max(), vec2(up.min.x, up.max().y), vec2(up.max().x, up.min.y)})
            EXPECT_TRUE(Rect({box.min - vec2(1e-3f), box.size + vec2(2e-3f)}).contains(turned(p, pivot, c.degrees)));
        // A child's own rectangle lies in its turned parent's frame.
        auto& irt = *item.getComponent<RectTransform>();
        // The child was not rotated itself, so its mapping to the screen must carry the card's
        // turn, about the card's pivot and not its own.
        EXPECT_NEAR(glm::distance(irt.toScreen().apply(irt.screenRect().min), turned(irt.screenRect().min, pivot, c.degrees)), 0, 1e-3f);
    }
}

// A long thin button turned a quarter takes the pointer where it is drawn,
// not where it would lie upright.
TEST(UiTurn, ATurnedButtonIsPressedWhereItIsDrawn) {
    Screen s;
    GameObject& b = s.element("bar", {0.5f, 0.5f}, {40, 200});
    Tally& tally = b.addComponent<Tally>();
    const int& clicks = tally.clicks;
    b.addComponent<Button>(vec4(1), Binding<>(tally, &Tally::click));
    b.transform().rotate(vec3(0, 0, 90));
    // Upright, the bar spans x 480 to 520 and y 150 to 350; turned, x 400 to 600 and y 230 to 270.
    // Each point lies in just one of the two.
    const vec2 drawn{580, 250}, upright{500, 330};
    EXPECT_EQ(EventSystem::hit(s.engine.scene(), upright), nullptr);
    EXPECT_NE(EventSystem::hit(s.engine.scene(), drawn), nullptr);
    s.press(upright);
    s.release(upright);
    EXPECT_EQ(clicks, 0);
    s.press(drawn);
    // Held and dragged off the drawn bar, along where it would lie upright: no longer pressed.
    s.move(upright);
    EXPECT_FALSE(b.getComponent<Button>()->pressed());
    s.move(drawn);
    // Leaving the bar does not end the hold: coming back with the pointer still down presses it
    // again, and the release then clicks.
    EXPECT_TRUE(b.getComponent<Button>()->pressed());
    s.release(drawn);
    EXPECT_EQ(clicks, 1);
    // The element lookup the scenario runner taps gives the box it covers.
    const auto r = findActiveElement(s.engine.scene(), "bar");
    ASSERT_TRUE(r);
    // Width and height are swapped against the 40 by 200 layout, because the lookup returns the
    // upright box around the turned shape.
    EXPECT_NEAR(r->size.x, 200, 1e-3f);
    EXPECT_NEAR(r->size.y, 40, 1e-3f);
    EXPECT_NEAR(glm::distance(r->center(), vec2(500, 250)), 0, 1e-3f);
}
