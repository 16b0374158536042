/*
 * Lays out the active canvases' object trees by one recursive walk, and uses that walk to record
 * drawing, list elements and find what lies under a point, so the three agree on rectangle, turn,
 * clip and order. Pointer input builds on it: a press hit-tests, searches up the parents for a
 * button, slider or scroll view and remembers them in one shared state; later frames move the
 * slider or scroll content; the release clicks the button or hands the scroll view its speed. A
 * press must therefore be dispatched before its hold and release have any effect.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace ui {

namespace {

// The second vector is a size, so this spans -1e9 to 1e9 on both axes, and intersecting with it
// leaves an on-screen clip unchanged.
const Rect kNoClip{vec2(-1e9f), vec2(2e9f)};

// The active canvases, back to front. Kept in one list per walk in progress
// (a visit may start another walk), so a steady frame allocates nothing.
class CanvasesInOrder {
public:
    // Takes the list at the current depth, then goes one deeper, so a walk started during this one
    // gets a different list.
    explicit CanvasesInOrder(host::Scene& scene) : list_(lists()[depth()++]) {
        list_.clear();
        for (Canvas* c : Canvas::all())
            if (c->isActiveAndEnabled() && !c->destroying() && &c->gameObject().scene() == &scene) list_.push_back(c);
        // Equal sort orders fall back to the serial, because std::sort does not keep the order of
        // equal items.
        std::sort(list_.begin(), list_.end(), [](Canvas* a, Canvas* b) {
            return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial() < b->serial();
        });
    }
    ~CanvasesInOrder() { --depth(); }
    CanvasesInOrder(const CanvasesInOrder&) = delete;
    CanvasesInOrder& operator=(const CanvasesInOrder&) = delete;
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    // A deque, because growing it at the end leaves references to its elements valid: outer walks
    // still hold theirs.
    static std::deque<std::vector<Canvas*>>& lists() {
        thread_local std::deque<std::vector<Canvas*>> l(4);
        return l;
    }
    static std::size_t& depth() {
        thread_local std::size_t d = 0;
        if (d >= lists().size()) lists().resize(d + 1);
        return d;
    }
    std::vector<Canvas*>& list_;
};

// What a walk hands each element: its upright rectangle, the frame that
// places it on the screen (its own turn included) and the clip, upright on
// the screen.
using Visit = std::function<void(host::GameObject&, const Rect&, const Affine&, const Rect&)>;

// Parents are visited before their children, so children land in front. An inactive or dying
// object cuts off its whole subtree, and an object carrying a canvas keeps the rectangle it was
// given.
void walk(host::GameObject& o, const Rect& parent, const Affine& parentFrame, float scale, Rect clip, const Visit& visit) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    RectTransform* rt = o.getComponent<RectTransform>();
    const bool placed = rt && !o.getComponent<Canvas>();
    const Rect r = placed ? rt->layout(parent, scale) : parent;
    Affine frame = parentFrame;
    // The turn is about the pivot point: min (100, 50), size (200, 40) and pivot 0.5 turn about
    // (200, 70). Children inherit the frame.
    if (const float a = placed ? rt->turn() : 0.0f; a != 0) frame = frame.then(Affine::turnAbout(r.min + r.size * rt->pivot, a));
    visit(o, r, frame, clip);
    // Narrowed only after the visit, so a scroll view clips its children but not its own graphics.
    // A turned view clips to the upright box around it.
    if (ScrollView* sv = o.getComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) clip = clip.intersect(frame.bounds(r));
    // A hook may re-parent while we walk: the children are copied, onto one
    // list that every level shares (each takes back what it added).
    thread_local std::vector<host::Transform*> stack;
    const std::size_t from = stack.size();
    const auto& children = o.transform().children();
    stack.insert(stack.end(), children.begin(), children.end());
    const std::size_t to = stack.size();
    // Indexed rather than iterated, since deeper levels append to the same vector and may
    // reallocate it.
    for (std::size_t i = from; i < to; ++i) walk(stack[i]->gameObject(), r, frame, scale, clip, visit);
    stack.resize(from);
}

void walkCanvases(host::Scene& scene, const Visit& visit) {
    // The temporary lives until the loop ends, which keeps its list reserved while visits run.
    for (Canvas* c : CanvasesInOrder(scene))
        walk(c->gameObject(), Rect{vec2(0), Canvas::screenSize()}, Affine{}, c->scaleFactor(), kNoClip, visit);
}

bool drawn(const Graphic& g) {
    return !g.destroying() && (g.enabled() || g.drawnWhenDisabled());
}

// State of the one pointer between frames.
struct PointerState {
    host::Ref<Button> button;
    host::Ref<Slider> slider;
    host::Ref<ScrollView> scroll;
    vec2 pressAt{0}, last{0};
    double lastTime = 0;
    float velocity = 0;
    bool dragging = false;
};
PointerState state;

// The search starts at the object itself and ends at the first canvas, whose own handler still
// counts. Disabled handlers are passed over.
template <class T> T* handlerAbove(host::GameObject* o) {
    for (host::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        if (T* h = t->gameObject().getComponent<T>(); h && h->isActiveAndEnabled()) return h;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

// With the left edge at 100, width 200 and the pointer at 150, n is 0.25, so a 0 to 10 slider gets
// 2.5. Beyond the ends it clamps.
void setSliderFrom(Slider& s, vec2 p) {
    RectTransform* rt = s.gameObject().getComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->screenRect();
    if (r.size.x <= 0) return;
    const vec2 at = rt->toScreen().unapply(p);  // along the slider, turned or not
    const float n = std::clamp((at.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    s.setValue(s.minValue() + n * (s.maxValue() - s.minValue()));
}

} // namespace

void forEachElement(host::Scene& scene, const std::function<void(host::GameObject&, const Rect&, const Rect&)>& visit) {
    walkCanvases(scene, [&visit](host::GameObject& o, const Rect& r, const Affine& frame, const Rect& clip) {
        visit(o, frame.bounds(r), clip);
    });
}

void buildDrawList(host::Scene& scene, DrawList& out) {
    out.clear();
    for (Canvas* c : CanvasesInOrder(scene)) {
        const float scale = c->scaleFactor();
        // Walks directly instead of through walkCanvases because drawing also needs the canvas
        // scale.
        walk(c->gameObject(), Rect{vec2(0), Canvas::screenSize()}, Affine{}, scale, kNoClip,
             [&](host::GameObject& o, const Rect& r, const Affine& frame, const Rect& clip) {
                 out.clip = clip;
                 out.transform = frame;
                 for (auto& comp : o.components())
                     if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && drawn(*g)) g->draw(out, r, scale);
             });
    }
    out.clip = kNoClip;
    out.transform = {};
}

// Visits run back to front, so the last match is the topmost. A miss on a parent does not stop the
// walk from testing its children.
Graphic* EventSystem::hit(host::Scene& scene, vec2 p) {
    Graphic* top = nullptr;
    walkCanvases(scene, [&](host::GameObject& o, const Rect& r, const Affine& frame, const Rect& clip) {
        if (!clip.contains(p) || !frame.contains(r, p)) return;
        for (auto& comp : o.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->isActiveAndEnabled()) top = g;
    });
    return top;
}

void EventSystem::dispatch(host::Scene& scene, const host::Input& input) {
    const auto& ptr = input.pointer;
    const vec2 p = ptr.position;
    const double now = host::Engine::current() ? host::time().unscaledTime() : 0;
    if (ptr.pressed) {
        state = PointerState{};
        host::GameObject* target = nullptr;
        if (Graphic* g = hit(scene, p)) target = &g->gameObject();
        Button* b = handlerAbove<Button>(target);
        Slider* s = handlerAbove<Slider>(target);
        // Dropped only after the search, so a press on a non-interactable button does not pass to
        // another button further up.
        if (b && !b->interactable) b = nullptr;
        if (s && !s->interactable) s = nullptr;
        state.button.reset(b);
        state.slider.reset(s);
        state.scroll.reset(handlerAbove<ScrollView>(target));
        state.pressAt = state.last = p;
        state.lastTime = now;
        if (b) b->pressed_ = true;
        if (s) setSliderFrom(*s, p);
    } else if (ptr.held) {
        if (Slider* s = state.slider.get()) {
            setSliderFrom(*s, p);
        } else if (ScrollView* sv = state.scroll.get()) {
            // 1.2% of the screen height but at least 8 pixels: 1920 gives about 23, 600 gives 8.
            const float threshold = std::max(8.0f, input.screenSize.y * 0.012f);
            if (!state.dragging && glm::distance(p, state.pressAt) > threshold) {
                // The press turns into a scroll: the button under it no longer fires.
                state.dragging = sv->dragging_ = true;
                if (Button* b = state.button.get()) b->pressed_ = false;
                state.button.reset();
                sv->velocity_ = 0;
                // Goes back to the press point so the distance covered before the threshold is
                // scrolled too.
                state.last = state.pressAt;
            }
            if (state.dragging) {
                const float dx = p.x - state.last.x;
                sv->scrollBy(dx);
                const double dt = now - state.lastTime;
                // Averages the old speed with the newest: 400 and a move of 10 pixels in 0.02 s
                // (500) give 450. A tiny dt is skipped to avoid a huge quotient.
                if (dt > 1e-4) state.velocity = glm::mix(state.velocity, static_cast<float>(dx / dt), 0.5f);
            }
        }
        if (Button* b = state.button.get()) {
            RectTransform* rt = b->gameObject().getComponent<RectTransform>();
            // Follows the pointer off the button and back on while held.
            b->pressed_ = rt && rt->containsScreenPoint(p);
        }
        state.last = p;
        state.lastTime = now;
    }
    if (ptr.released) {
        // Cleared before the click runs, so the operation finds no press in progress. Tested apart
        // from the press, so both can happen in one frame.
        PointerState done = state;
        state = PointerState{};
        if (ScrollView* sv = done.scroll.get(); sv && done.dragging) {
            sv->dragging_ = false;
            sv->velocity_ = done.velocity;
        }
        if (Button* b = done.button.get()) {
            b->pressed_ = false;
            Graphic* g = hit(scene, p);
            // A click needs the topmost target at release to lead to the pressed button, which
            // must still be interactable.
            Button* over = handlerAbove<Button>(g ? &g->gameObject() : nullptr);
            if (over == b && b->interactable && b->onClick) {
                auto op = b->onClick;  // the operation may replace the binding
                op();
            }
        }
    }
}

// Unsuitable objects of that name are passed over, so an inactive namesake does not hide a later
// active one.
std::optional<Rect> findActiveElement(host::Scene& scene, std::string_view name) {
    for (auto& o : scene.objects()) {
        if (o->name != name || !o->activeInHierarchy() || o->destroying()) continue;
        RectTransform* rt = o->getComponent<RectTransform>();
        if (!rt) continue;
        Canvas* c = rt->canvas();
        if (!c || !c->isActiveAndEnabled()) continue;
        return rt->screenBounds();
    }
    return std::nullopt;
}

} // namespace ui
