// What shows when a run ends: the revive offer, the new-best screen, the
// mystery box and the game-over tally.
#include <cmath>

#include "ads/HouseVideo.h"
#include "flow/UImanager.h"
#include "platform/animation/Animator.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "shop/Showandhide.h"
#include "runstate/AnimParams.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

// Creates the offer's objects from back to front and stores in flow the address of each part that
// changes later, so the layout lives here and the behaviour in flow. The buttons are bound to flow
// and houseVideo, so both must exist before this runs.
void buildReviveOffer(host::Scene& s, host::GameObject& canvas, UImanager& flow, HouseVideo& houseVideo) {
    host::GameObject& panel = backdrop(s, canvas, "panelseleckey", vec4(0, 0.005f, 0.02f, 0.45f));
    host::GameObject& box = card(s, panel, "offercard", Place{vec2(0.5f), {760, 520}});
    label(s, box, "title", "KEEP RUNNING?", kHeading, Place{{0.5f, 1}, {700, 64}, {0, -24}, {0.5f, 1}});

    // The countdown ring: a track, the fill that empties, and a hole with the seconds.
    host::GameObject& ring = element(s, box, "ring", Place{{0, 0.5f}, {220, 220}, {50, 30}, {0, 0.5f}});
    ring.addComponent<ui::Image>(vec4(1, 1, 1, 0.15f), ui::ImageShape::Ellipse).raycastTarget = false;
    // Created after the track and before the hole. That order matters, because the hole must cover
    // the middle of this full ellipse for it to read as a ring.
    host::GameObject& fill = element(s, ring, "_imgslidercicle", Fill{});
    auto& sweep = fill.addComponent<ui::Image>(kAccent, ui::ImageShape::Ellipse);
    // A radial fill empties by angle, like a clock hand, so the ellipse keeps its size while the
    // visible arc shortens.
    sweep.fillMethod = ui::FillMethod::Radial360;
    sweep.raycastTarget = false;
    flow._imgslidercicle = &sweep;
    host::GameObject& hole = element(s, ring, "hole", Fill{22});
    hole.addComponent<ui::Image>(vec4(0.03f, 0.04f, 0.09f, 1), ui::ImageShape::Ellipse).raycastTarget = false;
    // A child of the ring rather than of the hole or the card, so it stays centred on the ring
    // wherever the ring is moved.
    flow.showdelay = &label(s, ring, "showdelay", "5", 100, Place{vec2(0.5f), {170, 130}});

    // The cost and balance column is anchored to the card's left edge. The ring covers 50 to 270,
    // so starting at 330 leaves 60 clear. Each number begins 14 after its icon: 330 + 56 + 14 =
    // 400 for the cost, 330 + 40 + 14 = 384 for the balance.
    label(s, box, "costtitle", "COST", kSmall, Place{{0, 0.5f}, {300, 36}, {330, 110}, {0, 0.5f}}, ui::Alignment::MiddleLeft, kMuted);
    icon(s, box, K::Key, Place{{0, 0.5f}, {56, 56}, {330, 62}, {0, 0.5f}});
    flow.yourkeyneed = &label(s, box, "yourkeyneed", "1", kTitle, Place{{0, 0.5f}, {300, 80}, {400, 62}, {0, 0.5f}}, ui::Alignment::MiddleLeft);
    label(s, box, "havetitle", "YOU HAVE", kSmall, Place{{0, 0.5f}, {300, 36}, {330, 0}, {0, 0.5f}}, ui::Alignment::MiddleLeft, kMuted);
    icon(s, box, K::Key, Place{{0, 0.5f}, {40, 40}, {330, -42}, {0, 0.5f}});
    flow.yourkey = &label(s, box, "yourkey", "0", kHeading, Place{{0, 0.5f}, {300, 56}, {384, -42}, {0, 0.5f}}, ui::Alignment::MiddleLeft);

    // The bar is built with 100 and its value is set to 100 as well, so it starts full.
    auto& steps = bar(s, box, "timerforkey", Place{{0.5f, 0}, {680, 14}, {0, 146}, {0.5f, 0}}, kAccent, 100);
    steps.setValue(100);
    flow.timerforkey = &steps;

    // Both buttons are 340 wide and centred 180 either side of the middle, so they cover -350 to
    // -10 and 10 to 350. That leaves a gap of 20 between them and 30 to each edge of the 760 card.
    button(s, box, "ontheseleckey", "REVIVE", K::Key, Place{{0.5f, 0}, {340, kButtonHeight}, {-180, 28}, {0.5f, 0}},
           {flow, &UImanager::ontheseleckey}, Look::Primary);
    // An empty holder around the video button and its ready dot. Flow gets the holder, so
    // switching it off takes both away together.
    host::GameObject& video = element(s, box, "_btnvexilAds", Place{{0.5f, 0}, {340, kButtonHeight}, {180, 28}, {0.5f, 0}});
    // Has to be created before the dot: the dot is identified by its position among the holder's
    // children, so another child added ahead of it would shift that position.
    button(s, video, "GetVexilAds", "VIDEO", K::Video, Place{vec2(0.5f), {340, kButtonHeight}}, {houseVideo, &HouseVideo::watch});
    // The second child: a green dot while a video is ready (kept by HouseVideo).
    host::GameObject& ready = element(s, video, "videoready", Place{{1, 1}, {28, 28}, {-6, -6}, {1, 1}});
    ready.addComponent<ui::Image>(kGood, ui::ImageShape::Ellipse).raycastTarget = false;
    ready.setActive(false);
    flow._btnvexilAds = &video;

    // Above the card, clear of it even on the shortest canvas (the card's top is 100 down).
    host::GameObject& notice = card(s, panel, "notinapkey", Place{{0.5f, 1}, {560, 72}, {0, -14}, {0.5f, 1}}, kWarn);
    label(s, notice, "noticetext", "Not enough keys", kBody, Place{vec2(0.5f), {520, 56}});
    // A tap on the notice puts it away.
    element(s, notice, "Hidenotinnapkey", Fill{}).addComponent<ui::Button>(vec4(0), clicking(ui::Binding<>(flow, &UImanager::Hidenotinnapkey)), 18.0f).pressedShade = 1;
    notice.setActive(false);
    flow.notinapkey = &notice;
    flow.panelseleckey = &panel;
}

// The panel is a plain element without an image, not a backdrop, so the scene stays visible around
// the sign and the hint. The tap area is created first and the two cards come after it.
void buildNewBest(host::Scene& s, host::GameObject& canvas, UImanager& flow) {
    host::GameObject& panel = element(s, canvas, "newcoinmaxmung", Fill{});
    // Anywhere on the screen continues.
    auto& tap = element(s, panel, "tabtabcontinued", Fill{}).addComponent<ui::Button>(vec4(0), clicking(ui::Binding<>(flow, &UImanager::tabtabcontinued)), 0.0f);
    tap.pressedShade = 1;
    host::GameObject& sign = card(s, panel, "newbestcard", Place{{0.5f, 1}, {760, 170}, {0, -32}, {0.5f, 1}});
    icon(s, sign, K::Star, Place{{0, 0.5f}, {90, 90}, {24, 0}, {0, 0.5f}});
    icon(s, sign, K::Star, Place{{1, 0.5f}, {90, 90}, {-24, 0}, {1, 0.5f}});
    label(s, sign, "newbesttitle", "NEW HIGH SCORE!", kHeading, Place{{0.5f, 1}, {540, 56}, {0, -14}, {0.5f, 1}},
          ui::Alignment::MiddleCenter, kAccent);
    // Flow gets only the number; the title above it is fixed text.
    flow.newsoccoretxt = &label(s, sign, "newsoccoretxt", "0", 80, Place{{0.5f, 0}, {540, 92}, {0, 10}, {0.5f, 0}});
    host::GameObject& hint = card(s, panel, "tapchip", Place{{0.5f, 0}, {520, 72}, {0, 48}, {0.5f, 0}}, kChip);
    label(s, hint, "taptext", "Tap to continue", kBody, Place{vec2(0.5f), {480, 60}});
    flow.newcoinmaxmung = &panel;
}

namespace {
// The closed box shakes now and then; open, it stands still.
class BoxShake : public host::Component {
public:
    // Not owned. It is set straight after the component is added, and update does nothing while it
    // is null.
    UImanager* flow = nullptr;
    // The resting position is read once, here. Moving the box later through anchoredPosition has
    // no lasting effect, because update writes it again from home_.
    void start() override {
        rect_ = gameObject().getComponent<ui::RectTransform>();
        if (rect_) home_ = rect_->anchoredPosition;
    }
    void update() override {
        if (!rect_ || !flow) return;
        host::Animator* a = flow->gameObject().getComponent<host::Animator>();
        // Closed means that the animator on flow's object has the box flag set and the open flag
        // clear. Without an animator the box counts as not closed and stays still.
        const bool closed = a && a->getBool(anim::box) && !a->getBool(anim::open);
        // Unscaled time keeps the shake going when the game's time scale is zero. The clock also
        // runs while the box is open, so a shake can begin partway through its cycle.
        t_ += host::time().unscaledDeltaTime();
        // Each 1.2 s cycle shakes for 0.4 s and rests for 0.8 s. At t_ = 2.5 the phase is 0.1, and
        // 6 * sin(5) gives an offset of about -5.75 units.
        const float phase = std::fmod(t_, 1.2f);
        const float dx = closed && phase < 0.4f ? 6 * std::sin(phase * 50) : 0;
        // Always offset from home_, never from the current position, so the shake cannot drift and
        // a zero offset puts the box back exactly.
        rect_->anchoredPosition = home_ + vec2(dx, 0);
    }

private:
    ui::RectTransform* rect_ = nullptr;
    vec2 home_{0};
    float t_ = 0;
};
} // namespace

// The panel's parts follow the stages of opening: the burst, the reward and the caption start
// inactive, while the box and the close button are present from the start.
void buildBoxPanel(host::Scene& s, host::GameObject& canvas, UImanager& flow) {
    // Dark enough to hide the run behind it.
    host::GameObject& panel = backdrop(s, canvas, "panelbox", vec4(0, 0.005f, 0.02f, 0.88f));
    // Top to bottom: the title, the box (with room for the focus frame round
    // it), the reward and its caption, the close button.
    host::GameObject& box = card(s, panel, "boxcard", Place{vec2(0.5f), {560, 480}});
    label(s, box, "title", "MYSTERY BOX", kHeading, Place{{0.5f, 1}, {520, 60}, {0, -20}, {0.5f, 1}});
    // The opening effect: a ring of light behind the box.
    host::GameObject& burst = element(s, box, "showieffcts", Place{vec2(0.5f), {156, 156}, {0, 84}});
    burst.addComponent<ui::Image>(vec4(1, 0.85f, 0.3f, 0.35f), ui::ImageShape::Ellipse).raycastTarget = false;
    burst.setActive(false);
    flow.showieffcts = &burst;
    // The box itself, wrapped: tap it to open it. It shakes while closed.
    host::GameObject& gift = element(s, box, "tabtothebox", Place{vec2(0.5f), {120, 120}, {0, 84}});
    gift.addComponent<ui::Button>(vec4(0), clicking(ui::Binding<>(flow, &UImanager::tabtothebox)), 60.0f).pressedShade = 1;
    icon(s, gift, K::Gift, Place{vec2(0.5f), {100, 100}});
    // The shake sits on the wrapper, so the icon and the tap area move together. The burst is a
    // sibling, not a child, and stays still.
    gift.addComponent<BoxShake>().flow = &flow;

    // Heights from the card's centre: the box reaches down to 24, the reward covers -2 to -58 and
    // the caption -68 to -100, so the texts do not touch the box or each other.
    auto& reward = label(s, box, "yourrandumitembox", "", kHeading, Place{vec2(0.5f), {520, 56}, {0, -30}}, ui::Alignment::MiddleCenter, kAccent);
    auto& caption = label(s, box, "showtexbox", "is yours", kSmall, Place{vec2(0.5f), {520, 32}, {0, -84}}, ui::Alignment::MiddleCenter, kMuted);
    // Deactivated through their game objects, so whoever reveals them must activate those; setting
    // the text alone shows nothing.
    reward.gameObject().setActive(false);
    caption.gameObject().setActive(false);
    flow.yourrandumitembox = &reward;
    flow.showtexbox = &caption;
    button(s, box, "tabtoclosebox", "CONTINUE", K::Play, Place{{0.5f, 0}, {380, kButtonHeight}, {0, 28}, {0.5f, 0}},
           {flow, &UImanager::tabtoclosebox}, Look::Primary);
    flow.panelbox = &panel;
}

// Builds the tally with starting texts of "0" and hands each number's label to flow. The bindings
// and the two components at the end connect the finished panel to the run's flow.
void buildGameOver(host::Scene& s, host::GameObject& canvas, UImanager& flow) {
    host::GameObject& panel = backdrop(s, canvas, "panellost", vec4(0, 0.005f, 0.02f, 0.7f));
    host::GameObject& box = card(s, panel, "lostcard", Place{vec2(0.5f), {760, 620}});
    label(s, box, "title", "RUN OVER", kHeading, Place{{0.5f, 1}, {420, 64}, {0, -24}, {0.5f, 1}});
    host::GameObject& badge = card(s, box, "bestbadge", Place{{1, 1}, {190, 64}, {-20, -24}, {1, 1}}, kChip);
    icon(s, badge, K::Trophy, Place{{0, 0.5f}, {44, 44}, {10, 0}, {0, 0.5f}});
    // The badge and the BEST column below are separate labels with separate pointers, so writing
    // one leaves the other unchanged.
    flow.showhighscoreinpanellost = &label(s, badge, "showhighscoreinpanellost", "0", kBody, Place{{0, 0.5f}, {124, 56}, {60, 0}, {0, 0.5f}},
                                           ui::Alignment::MiddleLeft);

    label(s, box, "scoretitle", "SCORE", kSmall, Place{vec2(0.5f), {300, 36}, {0, 190}}, ui::Alignment::MiddleCenter, kMuted);
    flow.yourcoinmuvingnow = &label(s, box, "yourcoinmuvingnow", "0", 96, Place{vec2(0.5f), {700, 110}, {0, 122}});

    label(s, box, "besttitle", "BEST", kSmall, Place{vec2(0.5f), {300, 36}, {-180, 46}}, ui::Alignment::MiddleCenter, kMuted);
    flow.yourcoinmuving = &label(s, box, "yourcoinmuving", "0", kHeading, Place{vec2(0.5f), {320, 56}, {-180, 4}});
    label(s, box, "cointitle", "COINS", kSmall, Place{vec2(0.5f), {300, 36}, {180, 46}}, ui::Alignment::MiddleCenter, kMuted);
    // The icon covers 88 to 132 and the left-aligned number's box starts at 140, so the number
    // grows to the right, away from the icon.
    icon(s, box, K::Coin, Place{vec2(0.5f), {44, 44}, {110, 4}});
    flow.yourcoinnow = &label(s, box, "yourcoinnow", "0", kHeading, Place{vec2(0.5f), {220, 56}, {250, 4}}, ui::Alignment::MiddleLeft);

    label(s, box, "balancetitle", "YOU HAVE", kSmall, Place{vec2(0.5f), {300, 36}, {0, -52}}, ui::Alignment::MiddleCenter, kMuted);
    flow.yourcoin = &counter(s, box, "balancecoins", "yourcoin", K::Coin, Place{vec2(0.5f), {240, 64}, {-130, -104}});
    flow.yourkeytxt = &counter(s, box, "balancekeys", "yourkeytxt", K::Key, Place{vec2(0.5f), {200, 64}, {130, -104}});

    // A holder again, so flow can show or hide the play-again button as a whole. It covers -330 to
    // 70 and HOME 110 to 330, which leaves 40 between them and 50 to each card edge.
    host::GameObject& again = element(s, box, "Playagainshowhide", Place{{0.5f, 0}, {400, 104}, {-130, 28}, {0.5f, 0}});
    button(s, again, "playAgain", "PLAY AGAIN", K::Play, Place{vec2(0.5f), {400, 104}}, {flow, &UImanager::playAgain}, Look::Primary);
    flow.Playagainshowhide = &again;
    button(s, box, "gotohome", "HOME", K::Home, Place{{0.5f, 0}, {220, 104}, {220, 28}, {0.5f, 0}}, {flow, &UImanager::gotohome});

    // Has no image or text of its own, so activating it draws nothing by itself.
    flow.showPlayeronlost = &element(s, box, "showPlayeronlost", Place{vec2(0.5f), {10, 10}});
    flow.showPlayeronlost->setActive(false);
    flow.panellost = &panel;
    // The panel's character preview comes and goes with the panel.
    panel.addComponent<ShowCcterlost>();
    // The tally after a new best leaves the keys unwritten: the panel shows
    // the balance itself each time it opens.
    panel.addComponent<OnShow>().op = {flow, &UImanager::GetAllValueToPanelCoinLost};
}

} // namespace scene
