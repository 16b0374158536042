// The shop: its main page with the four upgrades and three consumables, and
// the earn-coins page.
#include <cmath>
#include <vector>

#include "flow/UImanager.h"
#include "platform/animation/Animator.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "runstate/AnimParams.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

// A card opened large grows a little and lights up; the others settle back.
class CardPop : public host::Component {
public:
    // Remembers the laid-out size once. update() always scales from it, so the growth cannot add
    // up from frame to frame, but a later change to sizeDelta made elsewhere is overwritten.
    void start() override {
        rect_ = gameObject().getComponent<ui::RectTransform>();
        face_ = gameObject().getComponent<ui::Button>();
        anim_ = gameObject().getComponent<host::Animator>();
        if (rect_) base_ = rect_->sizeDelta;
    }
    void update() override {
        if (!rect_ || !anim_) return;
        const float target = anim_->getBool(anim::open) ? 1 : 0;
        // Moves a share of the remaining way each frame: at 60 frames a second the share is 12 /
        // 60 = 0.2, so amount_ goes 0, 0.2, 0.36. The cap at 1 keeps a frame longer than 1/12 s
        // from overshooting. Unscaled time keeps it moving while game time is stopped.
        amount_ += (target - amount_) * std::min(1.0f, 12 * host::time().unscaledDeltaTime());
        // Fully open, a 216 wide card becomes about 229, some 6.5 more on each side, which still
        // fits in the gap of 18 between upgrade cards.
        rect_->sizeDelta = base_ * (1 + 0.06f * amount_);
        // The added tint has zero alpha, so the card brightens without changing its opacity.
        if (face_) face_->color = kCard + (vec4(0.1f, 0.14f, 0.3f, 0) * amount_);
    }

private:
    // Components of the same object, not owned here. They stay null until start(), and update()
    // does nothing without the rectangle and the animator.
    ui::RectTransform* rect_ = nullptr;
    ui::Button* face_ = nullptr;
    host::Animator* anim_ = nullptr;
    vec2 base_{0};
    float amount_ = 0;
};

// A card that opens large when tapped, with the open and close flags.
host::GameObject& tapCard(host::Scene& s, host::GameObject& parent, const std::string& name, const Place& p,
                          const ui::Binding<>& onTap) {
    host::GameObject& o = element(s, parent, name, p);
    o.addComponent<ui::Button>(kCard, clicking(onTap), 18.0f).pressedShade = 1;
    o.addComponent<host::Animator>().declare({"open", "close"});  // set by the shop as the card opens and closes
    // CardPop looks up the button and the animator added above. Of the two flags it follows only
    // "open"; clearing that one is what lets the card settle back.
    o.addComponent<CardPop>();
    return o;
}

// A price with its coin: the label is the card's "txtseo".
ui::Text& price(host::Scene& s, host::GameObject& card, float y, const std::string& text) {
    // The height y is the common centre of coin and text, measured from the card's bottom. The
    // coin ends at -35 and the text starts at -28, left aligned, so a longer price grows to the
    // right and the coin stays put.
    icon(s, card, K::Coin, Place{{0.5f, 0}, {34, 34}, {-52, y}, {0.5f, 0.5f}});
    return label(s, card, "txtseo", text, kBody, Place{{0.5f, 0}, {140, 40}, {-28, y}, {0, 0.5f}}, ui::Alignment::MiddleLeft);
}

// One row of the table that drives the upgrade loop. The member pointers let a row say which
// UImanager field receives the card and which methods its two buttons call.
struct UpgradeCard {
    const char* name;
    const char* title;
    K kind;
    const char* buyName;  // the buy button, named after its operation
    UImanager::Object UImanager::*field;
    void (UImanager::*tap)();
    void (UImanager::*buy)();
};

constexpr UpgradeCard kUpgrades[] = {
    {"imgjetpack", "JETPACK", K::Rocket, "BuyitemJetpack", &UImanager::imgjetpack, &UImanager::ClicItemJetpack, &UImanager::BuyitemJetpack},
    {"imgSuperSneakers", "SNEAKERS", K::Sneaker, "BuyitemSuperSneakers", &UImanager::imgSuperSneakers, &UImanager::ClicItemSuperSneakers,
     &UImanager::BuyitemSuperSneakers},
    {"imgSuperMagnet", "MAGNET", K::Magnet, "BuyitemSuperMagnet", &UImanager::imgSuperMagnet, &UImanager::ClicItemSuperMagnet,
     &UImanager::BuyitemSuperMagnet},
    {"imgX2Coin", "2X COINS", K::Double, "BuyitemX2", &UImanager::imgX2Coin, &UImanager::ClicItemX2, &UImanager::BuyitemX2},
};

struct ConsumableCard {
    const char* name;
    const char* title;
    const char* about;
    K kind;
    // Text to print only; this code does no arithmetic with it.
    const char* cost;
    const char* buyName;
    UImanager::Object UImanager::*field;
    // Also decides the card's second line: a count when set, the about text when null. A row that
    // sets it needs an ownedName too, since the label is created under that name.
    UImanager::Label UImanager::*owned;  // null: nothing to count (a box opens at once)
    const char* ownedName;
    void (UImanager::*tap)();
    void (UImanager::*buy)();
};

constexpr ConsumableCard kConsumables[] = {
    {"imgHoverboard", "HOVERBOARD", "Double tap to ride", K::Board, "300", "ClicBuyHoverboardInShop", &UImanager::imgHoverboard, &UImanager::counHoverboard, "counHoverboard",
     &UImanager::OpenBigMenuHoverboard, &UImanager::ClicBuyHoverboardInShop},
    {"MysteryBox", "MYSTERY BOX", "Opens at once", K::Gift, "500", "ClicBuyMysteryBox", &UImanager::MysteryBox, nullptr, nullptr,
     &UImanager::OpenBigMenuMysteryBox, &UImanager::ClicBuyMysteryBox},
    {"imgheadstart", "HEAD START", "Fly off at the start", K::Rocket, "2000", "ClicBuyHesdstart", &UImanager::imgheadstart,
     &UImanager::showyouhaveHeadstar, "showyouhaveHeadstar", &UImanager::OpenBigMenuHeadstart, &UImanager::ClicBuyHesdstart},
};

// Hangs the upgrades from the top of the frame and stands the items on its bottom, both from
// tables, and stores each finished card in flow.
void buildMainPage(host::Scene& s, host::GameObject& shop, UImanager& flow) {
    host::GameObject& page = element(s, shop, "panel_main_shop", Fill{});
    std::vector<ui::Button*> buys;  // every card's, to share one caption size

    label(s, page, "upgradestitle", "UPGRADES  +3 s a level", kSmall, Place{{0.5f, 1}, {900, 32}, {0, -112}, {0.5f, 1}},
          ui::Alignment::MiddleCenter, kMuted);
    const float w = 216, gap = 18;
    for (std::size_t i = 0; i < std::size(kUpgrades); ++i) {
        const UpgradeCard& u = kUpgrades[i];
        // Subtracting 1.5 centres four cards: their middles fall at -351, -117, 117 and 351. A
        // fifth row in the table would need 2 here.
        const float x = (static_cast<float>(i) - 1.5f) * (w + gap);
        auto tap = u.tap, buy = u.buy;
        // Centred on their place, so that a card opened large grows all round.
        host::GameObject& c = tapCard(s, page, u.name, Place{{0.5f, 1}, {w, 296}, {x, -152 - 148}}, {flow, tap});
        icon(s, c, u.kind, Place{{0.5f, 1}, {64, 64}, {0, -12}, {0.5f, 1}});
        label(s, c, "title", u.title, kBody, Place{{0.5f, 1}, {200, 36}, {0, -80}, {0.5f, 1}});
        // The cards repeat child names such as "txtlevel", "Slider" and "txtseo", so a lookup by
        // name has to start from one card, not from the page.
        label(s, c, "txtlevel", "LEVEL 0", kSmall, Place{{0.5f, 1}, {200, 30}, {0, -114}, {0.5f, 1}}, ui::Alignment::MiddleCenter,
              kMuted);
        bar(s, c, "Slider", Place{{0.5f, 1}, {176, 14}, {0, -150}, {0.5f, 1}}, kGood, 5);
        // Centred 110 above the bottom, the price takes 90 to 130, just between the buy button's
        // top at 86 and the level bar's lower edge at 132.
        price(s, c, 110, "0");
        // The buy button sits inside a card that is itself a button, and each has its own
        // operation: the card's tap, and this one's buy.
        buys.push_back(&button(s, c, u.buyName, "BUY", K::Cart, Place{{0.5f, 0}, {176, 72}, {0, 14}, {0.5f, 0}}, {flow, buy},
                               Look::Primary));
        flow.*u.field = &c;
    }

    label(s, page, "itemstitle", "ITEMS", kSmall, Place{{0.5f, 0}, {900, 32}, {0, 236}, {0.5f, 0}}, ui::Alignment::MiddleCenter,
          kMuted);
    const float cw = 296, cgap = 20;
    for (std::size_t i = 0; i < std::size(kConsumables); ++i) {
        const ConsumableCard& c = kConsumables[i];
        // The same centring for three cards: 296 + 20 gives middles at -316, 0 and 316.
        const float x = (static_cast<float>(i) - 1.0f) * (cw + cgap);
        auto tap = c.tap, buy = c.buy;
        // The height is written as bottom margin plus half the card, 24 + 102, because the place
        // marks the centre. The card then reaches up to 228, just under the title at 236.
        host::GameObject& o = tapCard(s, page, c.name, Place{{0.5f, 0}, {cw, 204}, {x, 24 + 102}}, {flow, tap});
        icon(s, o, c.kind, Place{{0, 1}, {64, 64}, {14, -14}, {0, 1}});
        label(s, o, "title", c.title, kBody, Place{{0, 1}, {200, 34}, {88, -14}, {0, 1}}, ui::Alignment::MiddleLeft);
        if (c.owned)
            flow.*c.owned = &label(s, o, c.ownedName, "You have 0", kSmall, Place{{0, 1}, {200, 30}, {88, -50}, {0, 1}},
                                   ui::Alignment::MiddleLeft, kMuted);
        else
            label(s, o, "about", c.about, kSmall, Place{{0, 1}, {200, 30}, {88, -50}, {0, 1}}, ui::Alignment::MiddleLeft, kMuted);
        // price() centres its coin on the card, but here the buy button takes the right side, so
        // coin and cost are placed from the left corner. The label keeps the name "txtseo".
        icon(s, o, K::Coin, Place{{0, 0}, {34, 34}, {30, 50}, {0.5f, 0.5f}});
        label(s, o, "txtseo", c.cost, kBody, Place{{0, 0}, {100, 40}, {54, 50}, {0, 0.5f}}, ui::Alignment::MiddleLeft);
        buys.push_back(&button(s, o, c.buyName, "BUY", K::Cart, Place{{1, 0}, {150, 72}, {-14, 14}, {1, 0}}, {flow, buy}, Look::Primary));
        flow.*c.field = &o;
    }
    // Has to follow both loops, since the shared caption size depends on all seven buttons.
    matchCaptions(buys);
    flow.panel_main_shop = &page;
}

// Builds the second page in the same frame as the main one and leaves it inactive, so the main
// page is the one that shows first.
void buildEarnPage(host::Scene& s, host::GameObject& shop, UImanager& flow) {
    host::GameObject& page = element(s, shop, "panel_Earm_Coin", Fill{});
    // Set 50 below the centre to leave room for the shop's title and counters, which stay above
    // either page.
    host::GameObject& box = card(s, page, "earncard", Place{vec2(0.5f), {912, 580}, {0, -50}});
    icon(s, box, K::Coin, Place{{0.5f, 1}, {52, 52}, {-170, -24}, {0.5f, 1}});
    label(s, box, "title", "EARN COINS", kHeading, Place{{0.5f, 1}, {300, 60}, {0, -20}, {0.5f, 1}});
    flow.showtextog_facebook = &label(s, box, "showtextog_facebook", "Login to get coins", kSmall,
                                      Place{{0.5f, 1}, {600, 34}, {0, -80}, {0.5f, 1}}, ui::Alignment::MiddleCenter, kMuted);
    button(s, box, "backtoshop", "BACK TO SHOP", K::Cart, Place{{0.5f, 0}, {340, kButtonHeight}, {0, 20}, {0.5f, 0}},
           {flow, &UImanager::onpenshop});
    // The promo part is given both the page and the card, so both must exist by now.
    buildPromo(s, page, box, flow);
    page.setActive(false);
    flow.panel_Earm_Coin = &page;
}

} // namespace

// Builds the backdrop, then the header, then the two pages, and hides it all at the end. The
// header belongs to the frame and not to a page, so coins, keys and the close button stay when the
// pages change.
void buildShop(host::Scene& s, host::GameObject& canvas, UImanager& flow) {
    host::GameObject& panel = backdrop(s, canvas, "shoppanel", vec4(0.01f, 0.015f, 0.05f, 1));
    // Everything in one frame in the middle: a tall window shows it as one block.
    host::GameObject& shop = element(s, panel, "shopframe", Place{vec2(0.5f), kDesign});
    label(s, shop, "title", "SHOP", kHeading, Place{{0, 1}, {200, 72}, {24, -24}, {0, 1}}, ui::Alignment::MiddleLeft, kAccent);
    // The counters are placed from the middle: coins cover -290 to -70 and keys -60 to 100, which
    // leaves 10 between them.
    flow.txtcoininshop = &counter(s, shop, "shopcoins", "txtcoininshop", K::Coin, Place{{0.5f, 1}, {220, 72}, {-180, -24}, {0.5f, 1}});
    flow.txtkeyinshop = &counter(s, shop, "shopkeys", "txtkeyinshop", K::Key, Place{{0.5f, 1}, {160, 72}, {20, -24}, {0.5f, 1}});
    // Placed from the right edge, this button covers 282 to 112 and the close button 96 to 24, so
    // they keep 16 apart.
    button(s, shop, "onpenshopEarm", "EARN", K::Video, Place{{1, 1}, {170, 72}, {-112, -24}, {1, 1}}, {flow, &UImanager::onpenshopEarm});
    button(s, shop, "CloseShop", "", K::Close, Place{{1, 1}, {72, 72}, {-24, -24}, {1, 1}}, {flow, &UImanager::CloseShop}, Look::Round);
    buildMainPage(s, shop, flow);
    buildEarnPage(s, shop, flow);
    panel.setActive(false);
    flow.shoppanel = &panel;
}

} // namespace scene
