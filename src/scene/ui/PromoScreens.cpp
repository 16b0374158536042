// The earn-coins page of the shop: offers for things done outside the game,
// the list of other apps with their rewards, the social login stand-in, the
// information strip and the no-internet notices that slide in from the top.
#include "ads/BuyADS.h"
#include "ads/OnlineCheck.h"
#include "ads/PromoButton.h"
#include "ads/UimanagerAdmod.h"
#include "ads/fb.h"
#include "flow/UImanager.h"
#include "platform/animation/Animator.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"
#include "runstate/AnimParams.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

namespace {

// Slides its element in from above while its controller plays "open" and
// back up once the controller's flag "open" is set; a disabled controller
// leaves it where it is (parked above the screen, mostly).
class SlideOnAnimator : public host::Component {
public:
    host::Ref<host::Animator> animator;
    float speed = 2400;  ///< canvas units a second
    void start() override {
        rt_ = gameObject().getComponent<ui::RectTransform>();
        if (!rt_) return;
        shownY_ = rt_->anchoredPosition.y;
        rt_->anchoredPosition.y = promo::parkedY(*rt_);
    }
    void lateUpdate() override {
        if (!rt_ || !animator || !animator->enabled()) return;
        const float target = animator->getBool(anim::open) ? promo::parkedY(*rt_) : shownY_;
        const float step = speed * host::time().unscaledDeltaTime();
        float& y = rt_->anchoredPosition.y;
        y = y < target ? std::min(y + step, target) : std::max(y - step, target);
    }

private:
    ui::RectTransform* rt_ = nullptr;
    float shownY_ = 0;
};

// A card that slides in from the top of the page with one line of text.
host::GameObject& slidingCard(host::Scene& s, host::GameObject& page, const std::string& name, const std::string& text,
                              const vec4& colour, host::Ref<host::Animator>& amin, ui::Text** line = nullptr) {
    host::GameObject& o = card(s, page, name, Place{{0.5f, 1}, {640, 84}, {0, -154}, vec2(0.5f)}, colour);
    ui::Text& t = label(s, o, name + "text", text, kBody, Place{vec2(0.5f), {600, 64}});
    if (line) *line = &t;
    auto& a = o.addComponent<host::Animator>();
    a.declare({"open"});
    a.setEnabled(false);
    amin = &a;
    o.addComponent<SlideOnAnimator>().animator = &a;
    return o;
}

// The apps of the list: name, coin reward, store page; the last is for
// another phone system and never shows here.
struct App {
    const char* name;
    const char* title;
    const char* reward;
    const char* url;
    const char* tag;
};
constexpr App kApps[] = {
    {"apprailpainter", "Rail Painter", "200", "https://example.org/sprintline/apps/rail-painter", "app"},
    {"appsignalbox", "Signal Box", "300", "https://example.org/sprintline/apps/signal-box", "app"},
    {"appnightfreight", "Night Freight", "500", "https://example.org/sprintline/apps/night-freight", "app"},
    {"appsignalboxios", "Signal Box (iPhone)", "300", "https://example.org/sprintline/apps/signal-box-ios", "appios"},
};

} // namespace

void buildPromo(host::Scene& s, host::GameObject& page, host::GameObject& box, UImanager& flow) {
    auto& panel = page.addComponent<BuyADS>();
    auto& offers = page.addComponent<UimanagerAdmod>();
    auto& social = s.createObject("fb").addComponent<fb>();
    panel.shopearm = &page;
    panel.textkey = flow.txtkeyinshop;
    panel.texcoin = flow.txtcoininshop;

    // Left: the three offers.
    const float rowH = kButtonHeight, left = 24, width = 420;
    host::GameObject& video = button(s, box, "btn_Getcoinvideo", "WATCH A VIDEO", K::Video,
                                     Place{{0, 1}, {width, rowH}, {left, -130}, {0, 1}}, {panel, &BuyADS::Earm_tovide})
                                  .gameObject();
    offers.btn_Getcoinvideo = &video;
    host::GameObject& keys = button(s, box, "getkeys", "GET 3 KEYS", K::Key, Place{{0, 1}, {width, rowH}, {left, -236}, {0, 1}},
                                    {}).gameObject();
    auto& keysOffer = keys.addComponent<PromoButton>();
    keysOffer.text = "Get 3 keys";
    keys.getComponent<ui::Button>()->onClick.add({keysOffer, &PromoButton::Animate});

    // The social login stand-in: the button, the picture it hides once
    // online, and what shows then.
    host::GameObject& login = element(s, box, "PanelActip", Place{{0, 1}, {width, rowH}, {left, -342}, {0, 1}});
    host::GameObject& loginButton = button(s, login, "btn_Getcoin_logto_facebook", "Log to get coin", K::Person,
                                           Place{{0, 0.5f}, {width - 88, rowH}, {0, 0}, {0, 0.5f}}, {social, &fb::longin})
                                        .gameObject();
    panel.showbtn = &loginButton;
    offers.btn_Getcoin_logto_facebook = &loginButton;
    if (host::Transform* caption = loginButton.transform().find("caption")) panel.GetEarm = caption->gameObject().getComponent<ui::Text>();
    host::GameObject& picture = element(s, login, "imglog", Place{{1, 0.5f}, {76, 76}, {0, 0}, {1, 0.5f}});
    social.imglog = &picture.addComponent<ui::Image>(kSecondary, ui::ImageShape::Ellipse);
    icon(s, picture, K::Person, Place{vec2(0.5f), {44, 44}}).color = kMuted;
    host::GameObject& online = card(s, login, "PanelOnline", Place{{1, 0.5f}, {rowH + 60, rowH}, {0, 0}, {1, 0.5f}}, kChip);
    label(s, online, "loggedout", "Not logged in", kSmall, Place{{0.5f, 0}, {rowH + 50, 40}, {0, 8}, {0.5f, 0}},
          ui::Alignment::MiddleCenter, kMuted);
    host::GameObject& dot = element(s, online, "cldt", Place{{0.5f, 1}, {28, 28}, {0, -12}, {0.5f, 1}});
    dot.addComponent<ui::Image>(kMuted, ui::ImageShape::Ellipse).setEnabled(false);
    online.setActive(false);
    social.PanelOnline = &online;
    social.cldt = &dot;
    social.PanelActip = &login;

    // Right: the other apps, each with its reward.
    label(s, box, "moregames", "MORE GAMES", kBody, Place{{1, 1}, {width, 40}, {-left, -124}, {1, 1}}, ui::Alignment::MiddleLeft, kMuted);
    host::GameObject& list = element(s, box, "btn_Getcoin_Intall_App", Place{{1, 1}, {width, 3 * rowH + 20}, {-left, -172}, {1, 1}});
    list.addComponent<StackDown>().gap = 10;
    offers.btn_Getcoin_Intall_App = &list;
    for (const App& a : kApps) {
        host::GameObject& entry = card(s, list, a.name, Place{{0, 1}, {width, rowH - 10}, {0, 0}, {0, 1}}, kChip);
        entry.tag = a.tag;
        label(s, entry, "title", a.title, kBody, Place{{0, 0.5f}, {200, 44}, {16, 0}, {0, 0.5f}}, ui::Alignment::MiddleLeft);
        icon(s, entry, K::Coin, Place{{0, 0.5f}, {32, 32}, {214, 0}, {0, 0.5f}});
        ui::Text& reward = label(s, entry, "reward", a.reward, kBody, Place{{0, 0.5f}, {70, 44}, {250, 0}, {0, 0.5f}},
                                 ui::Alignment::MiddleLeft);
        host::GameObject& open = button(s, entry, "OpenApp", "", K::Play, Place{{1, 0.5f}, {100, 64}, {-10, 0}, {1, 0.5f}}, {},
                                        Look::Primary).gameObject();
        auto& link = open.addComponent<PromoButton>();
        link.url = a.url;
        link.reward = &reward;
        open.getComponent<ui::Button>()->onClick.add({link, &PromoButton::OpenApp});
        panel.lisapp.push_back(&entry);
    }

    // Over everything on the page: the strip and the notices.
    ui::Text* information = nullptr;
    host::GameObject& strip = slidingCard(s, page, "showbtnss", "", kSecondary, panel.amin, &information);
    panel.Information = information;
    panel.showbtnss = &strip;
    social.showbtnss = &strip;
    panel.showbtnssnotinternet = &slidingCard(s, page, "showbtnssnotinternet", "No internet connection", kWarn, panel.aminnotinternet);
    slidingCard(s, page, "fbnotinternet", "No internet connection", kWarn, social.amin);
}

} // namespace scene
