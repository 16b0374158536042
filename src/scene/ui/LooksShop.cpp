// The character and board shop: a carousel of cards at the bottom, the chosen
// card's model turning on its stand above it in the camera's orthographic
// view, one button that buys or selects, and the page and back buttons.
#include <algorithm>
#include <cmath>

#include "cameras/Camerafolow.h"
#include "flow/MenuFocus.h"
#include "flow/UImanager.h"
#include "platform/render/Camera.h"
#include "platform/render/Picking.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "shop/Canvatbuyshop.h"
#include "shop/Showandhide.h"
#include "track/Spinners.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

// The list: cards 100 wide every 180, and a spacer "m" at each end so that
// the first and the last card can reach the middle of the 900-wide view. The
// chosen card, half as large again, and the marker round it fit its height.
constexpr float kView = 900, kViewHeight = 170, kPitch = 180, kCardSide = 100;
constexpr float kSpacer = kView / 2 - kPitch / 2;

struct CardLook {
    const char* name;
    const char* caption;
    K icon;
    vec4 tint;
};
const CardLook kCharacters[] = {
    {"nvchinh", "ACE", K::Person, {0.95f, 0.35f, 0.2f, 1}},
    {"nvgirl", "MAI", K::Person, {0.95f, 0.3f, 0.7f, 1}},
    {"nvgau", "BEAR", K::Person, {0.65f, 0.45f, 0.25f, 1}},
};
const CardLook kBoards[] = {
    {"vanchinh", "CLASSIC", K::Board, {0.2f, 0.45f, 0.95f, 1}},
    {"vantron", "DISC", K::Board, {0.95f, 0.4f, 0.75f, 1}},
    {"vancamap", "SHARK", K::Board, {0.55f, 0.6f, 0.68f, 1}},
};

/// Lets a dragged or flung list come to rest with the nearest card exactly on
/// the marker, and moves one card a press of Left or Right while the focus is
/// on the buy button.
class CarouselSnap : public host::Component {
public:
    host::Ref<ui::ScrollView> view;
    host::Ref<host::GameObject> marker;
    host::Ref<MenuFocus> focus;
    host::Ref<host::GameObject> buyButton;

    /// The list moved (a scroll event): the chosen card may have changed.
    void scrolled(ui::vec2) {
        if (Canvatbuyshop* shop = Canvatbuyshop::instance.get()) shop->CheckiteminTheList();
    }

    void update() override {
        ui::ScrollView* v = view.get();
        if (!v || !v->content() || !marker) return;
        cards_.clear();
        for (host::Transform* t : v->content()->transform().children())
            if (t->gameObject().name != "m") cards_.push_back(&t->gameObject());
        if (cards_.empty()) return;
        const float mx = centreX(*marker);
        int nearest = 0;
        for (int i = 1; i < static_cast<int>(cards_.size()); ++i)
            if (std::abs(centreX(*cards_[i]) - mx) < std::abs(centreX(*cards_[nearest]) - mx)) nearest = i;

        const host::Input& in = host::input();
        if (focus && buyButton && focus->focused() == buyButton.get()) {
            const int from = target_ >= 0 ? target_ : nearest;
            if (in.pressed(host::Key::Right)) target_ = std::min(from + 1, static_cast<int>(cards_.size()) - 1);
            if (in.pressed(host::Key::Left)) target_ = std::max(from - 1, 0);
        }
        if (v->dragging()) {
            target_ = -1;
            return;
        }
        // A fling coasts until it is slow, then the snap takes over.
        if (target_ < 0 && std::abs(v->velocity()) > kSettleSpeed) return;
        v->stop();
        const int to = target_ >= 0 ? target_ : nearest;
        const float delta = mx - centreX(*cards_[to]);
        if (std::abs(delta) < 0.01f) {
            target_ = -1;
            return;
        }
        const float dt = host::time().unscaledDeltaTime();
        const float step = std::abs(delta) < 1 ? delta : delta * std::min(1.0f, dt * 14);
        v->scrollBy(step);
    }

private:
    static constexpr float kSettleSpeed = 120;  // screen pixels a second
    static float centreX(const host::GameObject& o) {
        const ui::RectTransform* rt = o.getComponent<ui::RectTransform>();
        return rt ? rt->screenRect().center().x : 0;
    }
    std::vector<host::GameObject*> cards_;  // this frame's, kept so a frame allocates nothing
    int target_ = -1;                       // a card asked for by a key, until it is reached
};

/// A tap (not a drag) on the shown preview model chooses it.
class PreviewTap : public host::Component {
public:
    host::Ref<host::GameObject> characters, boards;  // the preview models' parents

    void update() override {
        const host::Input& in = host::input();
        if (in.pointer.pressed) down_ = in.pointer.position;
        if (!in.pointer.released || glm::distance(in.pointer.position, down_) > 12) return;
        host::Camera* cam = host::Camera::main();
        Canvatbuyshop* shop = Canvatbuyshop::instance.get();
        const host::Ref<host::GameObject>& list = Canvatbuyshop::openshopcharacter ? characters : boards;
        if (!cam || !shop || !list || in.screenSize.x <= 0 || in.screenSize.y <= 0) return;
        const host::Ray ray = host::viewportPointToRay(*cam, in.pointer.position / in.screenSize);
        host::GameObject* hit = host::pickRenderer(ray, cam->farClipPlane, list.get());
        // The model is the list's child that holds what was hit.
        while (hit && hit->transform().parent() && hit->transform().parent() != &list->transform())
            hit = &hit->transform().parent()->gameObject();
        if (hit && hit != list.get()) shop->GetCharacTerOnClic(*hit);
    }

private:
    ui::vec2 down_{-1e6f};
};

/// The coin beside the buy button's text shows only while it reads a price:
/// "SELECT" and "SELECTED" cost nothing, and take the whole button.
class PriceCoin : public host::Component {
public:
    host::Ref<ui::Text> cost;
    host::Ref<host::GameObject> coin;

    void lateUpdate() override {
        if (!cost || !coin) return;
        const bool price = Canvatbuyshop::readsPrice(cost->text);
        if (coin->activeSelf() == price) return;
        coin->setActive(price);
        ui::RectTransform* rt = cost->gameObject().getComponent<ui::RectTransform>();
        if (price) rt->place({0, 0.5f}, {kCostWidth, kButtonHeight}, {kButtonWidth - kCostWidth - 10, 0}, {0, 0.5f});
        else rt->place({0, 0.5f}, {kButtonWidth - 20, kButtonHeight}, {10, 0}, {0, 0.5f});
    }

    static constexpr float kButtonWidth = 340, kCostWidth = 250;
};

/// The tab of the page shown is lit, the other dimmed.
class PageTabs : public host::Component {
public:
    host::Ref<ui::Button> characters, boards;
    void lateUpdate() override {
        const bool onCharacters = Canvatbuyshop::openshopcharacter;
        if (characters) characters->color = onCharacters ? kSecondary : kUnlit;
        if (boards) boards->color = onCharacters ? kUnlit : kSecondary;
    }
    static constexpr vec4 kUnlit{0.04f, 0.12f, 0.27f, 1};
};

/// Shown, the shop puts up the page it was left on, with its preview, and
/// the coins and keys as they are now (the other shop may have spent some);
/// hidden, the previews go too.
class ShopPageOnShow : public host::Component {
public:
    host::Ref<host::GameObject> characters, boards;
    void onEnable() override {
        if (Canvatbuyshop* shop = Canvatbuyshop::instance.get()) {
            if (Canvatbuyshop::openshopcharacter) shop->BTNbuyCharacter();
            else shop->BTNbuyvan();
            shop->showcointext();
        }
    }
    void onDisable() override {
        if (characters) characters->setActive(false);
        if (boards) boards->setActive(false);
    }
};

host::GameObject& list(host::Scene& s, host::GameObject& view, const char* name, const CardLook (&looks)[3]) {
    host::GameObject& content = element(s, view, name, Place{{0, 0.5f}, {2 * kSpacer + 3 * kPitch, kViewHeight}, {0, 0}, {0, 0.5f}});
    element(s, content, "m", Place{{0, 0.5f}, {kSpacer, kViewHeight}, {0, 0}, {0, 0.5f}});
    float x = kSpacer + kPitch / 2;
    for (const CardLook& l : looks) {
        host::GameObject& c = card(s, content, l.name, Place{{0, 0.5f}, {kCardSide, kCardSide}, {x, 0}, {0.5f, 0.5f}}, kCard);
        // Pivoted at its centre: the chosen card's icon spins in place.
        icon(s, c, l.icon, Place{{0.5f, 1}, {48, 48}, {0, -33}}, "item").color = l.tint;
        label(s, c, "caption", l.caption, kSmall, Place{{0.5f, 0}, {kCardSide, 34}, {0, 6}, {0.5f, 0}});
        c.addComponent<rotaychilditem>();
        x += kPitch;
    }
    element(s, content, "m", Place{{0, 0.5f}, {kSpacer, kViewHeight}, {x - kPitch / 2, 0}, {0, 0.5f}});
    return content;
}

} // namespace

void buildLooksShop(host::Scene& s, host::GameObject& canvas, UImanager& flow, MenuFocus& focus) {
    host::GameObject* body = s.findAny("Camera Body");
    host::GameObject* characters = body ? body->findChild("characterselecshow") : nullptr;
    host::GameObject* boards = body ? body->findChild("charactershowvan") : nullptr;

    // See-through: the previews show in the middle; the full-screen panel keeps the focus here.
    host::GameObject& panel = backdrop(s, canvas, "MEnubuy", vec4(0.0f, 0.005f, 0.02f, 0.0f));
    auto& shop = s.createObject("Canvatbuyshop").addComponent<Canvatbuyshop>();

    host::GameObject& top = element(s, panel, "topbar", Place{{0.5f, 1}, {kDesign.x, 120}, {0, 0}, {0.5f, 1}});
    auto& runnersTab = button(s, top, "BTNbuyCharacter", "RUNNERS", K::Person, Place{{0, 1}, {230, 80}, {24, -24}, {0, 1}},
                              {shop, &Canvatbuyshop::BTNbuyCharacter});
    auto& boardsTab = button(s, top, "BTNbuyvan", "BOARDS", K::Board, Place{{0, 1}, {230, 80}, {270, -24}, {0, 1}}, {shop, &Canvatbuyshop::BTNbuyvan});
    matchCaptions({&runnersTab, &boardsTab});
    auto& tabs = top.addComponent<PageTabs>();
    tabs.characters = &runnersTab;
    tabs.boards = &boardsTab;
    shop.cointxt = &counter(s, top, "looksCoins", "cointxt", K::Coin, Place{{1, 1}, {230, 72}, {-24 - 150 - 16, -28}, {1, 1}});
    shop.keytxt = &counter(s, top, "looksKeys", "keytxt", K::Key, Place{{1, 1}, {150, 72}, {-24, -28}, {1, 1}});

    host::GameObject& view = element(s, panel, "panebuyall", Place{{0.5f, 0}, {kView, kViewHeight}, {0, 150}, {0.5f, 0}});
    auto& scroll = view.addComponent<ui::ScrollView>();
    scroll.color = vec4(0.02f, 0.03f, 0.07f, 0.55f);
    scroll.decelerationRate = 0.05f;
    host::GameObject& characterList = list(s, view, "panebuycharacter", kCharacters);
    host::GameObject& boardList = list(s, view, "panebuyvan", kBoards);
    boardList.setActive(false);
    scroll.setContent(characterList.getComponent<ui::RectTransform>());
    host::GameObject& marker = element(s, view, "Objectcheck", Place{vec2(0.5f), {kCardSide * 1.5f + 8, kCardSide * 1.5f + 8}});
    marker.addComponent<FocusRing>().color = kAccent;

    // The buy button reads the chosen card's price, "SELECT" or "SELECTED".
    constexpr float kBuyWidth = PriceCoin::kButtonWidth;
    host::GameObject& buy = element(s, panel, "ClicBuyvan", Place{{0.5f, 0}, {kBuyWidth, kButtonHeight}, {0, 36}, {0.5f, 0}});
    buy.addComponent<ui::Button>(kAccent, clicking(ui::Binding<>(shop, &Canvatbuyshop::ClicBuyvan)), 20.0f);
    host::GameObject& coin = icon(s, buy, K::Coin, Place{{0, 0.5f}, {52, 52}, {20, 0}, {0, 0.5f}}, "costcoin").gameObject();
    shop.cost = &label(s, buy, "cost", "", kHeading,
                       Place{{0, 0.5f}, {PriceCoin::kCostWidth, kButtonHeight}, {kBuyWidth - PriceCoin::kCostWidth - 10, 0}, {0, 0.5f}},
                       ui::Alignment::MiddleCenter, kAccentInk);
    auto& priceCoin = buy.addComponent<PriceCoin>();
    priceCoin.cost = shop.cost;
    priceCoin.coin = &coin;

    shop.tranformlist = &boardList;
    shop.tranformlistcharacter = &characterList;
    shop.panebuyall = &view;
    shop.panebuycharacter = &characterList;
    shop.panebuyvan = &boardList;
    shop.Objectcheck = &marker;
    shop.characterselecshow = characters;
    shop.charactershowvan = boards;
    shop.playeritemCharacter = characters ? characters->findChild("playeritemCharacter") : nullptr;
    shop.playeritem = boards ? boards->findChild("playeritem") : nullptr;

    auto& snap = view.addComponent<CarouselSnap>();
    snap.view = &scroll;
    snap.marker = &marker;
    snap.focus = &focus;
    snap.buyButton = &buy;
    scroll.onValueChanged.add(ui::Binding<ui::vec2>(snap, &CarouselSnap::scrolled));
    auto& tap = panel.addComponent<PreviewTap>();
    tap.characters = shop.playeritemCharacter;
    tap.boards = shop.playeritem;
    auto& pages = panel.addComponent<ShopPageOnShow>();
    pages.characters = characters;
    pages.boards = boards;

    // In and out, from the menu's LOOKS button and the shop's BACK.
    if (body) {
        auto& switcher = body->addComponent<Showandhide>();
        switcher.MEnubuy = &panel;
        switcher.thismenu = flow.panelmain;
        switcher.map = s.findAny("mapstart");
        auto* rig = body->getComponent<Camerafolow>();
        auto& back = button(s, panel, "gotothemain", "BACK", K::Home, Place{{0, 0}, {200, kButtonHeight}, {24, 36}, {0, 0}},
                            {switcher, &Showandhide::gotothemain});
        if (rig) back.onClick.add(ui::Binding<>(*rig, &Camerafolow::HideShop3D));
        // The menu's counters show what was spent here.
        back.onClick.add(ui::Binding<>(flow, &UImanager::awakemainmenu));
        if (host::GameObject* at = flow.panelmain ? flow.panelmain->findChild("btnsetinginthemain/btnlooksinthemain") : nullptr) {
            auto& open = button(s, *at, "backcameratobehigh", "LOOKS", K::Person, Place{vec2(0.5f), {240, kButtonHeight}},
                                {switcher, &Showandhide::backcameratobehigh});
            if (rig) open.onClick.add(ui::Binding<>(*rig, &Camerafolow::ShowShop3D));
            // Its caption the size of the menu's other buttons'.
            if (host::GameObject* settings = at->transform().parent()->gameObject().findChild("cliconthesetting"))
                matchCaptions({&open, settings->getComponent<ui::Button>()});
        }
    }
    panel.setActive(false);
}

} // namespace scene
