// The loading screen and the main menu with its hoverboard purchase.
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "scene/ui/FlowInterface.h"
#include "scene/ui/UiKit.h"

namespace scene {

using namespace uikit;
using K = Icon::Kind;

// The title, tagline, bar and caption all hang under one opaque panel, so hiding that panel clears
// the whole screen. Only the bar and the panel are handed to flow; the rest needs no handle.
void buildLoadingScreen(host::Scene& s, host::GameObject& canvas, UImanager& flow) {
    host::GameObject& panel = backdrop(s, canvas, "paneloading", vec4(0.01f, 0.015f, 0.05f, 1));
    // The title's letters rise from below to four tenths of the height, hold
    // and slide away, over the tagline and the bar below them.
    buildIntroTitle(s, panel);
    label(s, panel, "tagline", "Three lanes. One train line. No end.", kBody, Place{{0.5f, 1}, {900, 44}, {0, -150}, {0.5f, 1}},
          ui::Alignment::MiddleCenter, kMuted);
    // The bar stands 150 to 172 units above the bottom edge and the caption below it 100 to 136,
    // which leaves a gap of 14 between them.
    flow.Ontheloading = &bar(s, panel, "Ontheloading", Place{{0.5f, 0}, {640, 22}, {0, 150}, {0.5f, 0}}, kAccent, 99);
    label(s, panel, "loadingtext", "Loading", kSmall, Place{{0.5f, 0}, {400, 36}, {0, 100}, {0.5f, 0}}, ui::Alignment::MiddleCenter, kMuted);
    flow.paneloading = &panel;
}

namespace {

// The hoverboard purchase, over the menu.
void buildBuyBoard(host::Scene& s, host::GameObject& menu, UImanager& flow) {
    host::GameObject& panel = backdrop(s, menu, "showbuyvaninthemain");
    host::GameObject& box = card(s, panel, "buyvancard", Place{vec2(0.5f), {640, 440}});
    label(s, box, "title", "HOVERBOARD", kHeading, Place{{0.5f, 1}, {600, 60}, {0, -28}, {0.5f, 1}});
    label(s, box, "about", "Double tap in a run to ride: it takes one crash.", kSmall, Place{{0.5f, 1}, {600, 40}, {0, -92}, {0.5f, 1}},
          ui::Alignment::MiddleCenter, kMuted);
    icon(s, box, K::Board, Place{vec2(0.5f), {150, 110}, {-120, 20}});
    label(s, box, "owned", "You have", kSmall, Place{vec2(0.5f), {200, 36}, {110, 50}}, ui::Alignment::MiddleLeft, kMuted);
    // This count is a second label beside the menu's own showvan counter; flow holds each through
    // its own field, so an update to one does not reach the other.
    flow.showvan1 = &label(s, box, "showvan1", "0", kHeading, Place{vec2(0.5f), {200, 56}, {110, 8}}, ui::Alignment::MiddleLeft);
    // The 300 is only caption text: the handler gets no price from here, so the two must be kept
    // in step by hand. Both buttons are placed by their bottom centre: BUY spans -300 to 0 and
    // CLOSE 40 to 260, inside the card's -320 to 320.
    button(s, box, "clicthebtnbuyvan", "BUY  300", K::Coin, Place{{0.5f, 0}, {300, kButtonHeight}, {-150, 28}, {0.5f, 0}},
           {flow, &UImanager::clicthebtnbuyvan}, Look::Primary);
    button(s, box, "closebuyvan", "CLOSE", K::Close, Place{{0.5f, 0}, {220, kButtonHeight}, {150, 28}, {0.5f, 0}},
           {flow, &UImanager::closebuyvan});
    flow.showbuyvaninthemain = &panel;
}

} // namespace

void buildMainMenu(host::Scene& s, host::GameObject& canvas, UImanager& flow, inthepanelpause& pause) {
    host::GameObject& menu = element(s, canvas, "panelmain", Fill{});

    flow.showcoin = &counter(s, menu, "menucoins", "showcoin", K::Coin, Place{{0, 1}, {220, 72}, {24, -24}, {0, 1}});
    flow.showkey = &counter(s, menu, "menukeys", "showkey", K::Key, Place{{0, 1}, {180, 72}, {256, -24}, {0, 1}});
    flow.showvan = &counter(s, menu, "menuboards", "showvan", K::Board, Place{{0, 1}, {180, 72}, {448, -24}, {0, 1}});

    host::GameObject& best = card(s, menu, "btnMe", Place{{1, 1}, {300, 110}, {-24, -24}, {1, 1}}, kChip);
    icon(s, best, K::Trophy, Place{{0, 0.5f}, {70, 70}, {16, 0}, {0, 0.5f}});
    label(s, best, "besttitle", "BEST", kSmall, Place{{0, 1}, {190, 36}, {100, -10}, {0, 1}}, ui::Alignment::MiddleLeft, kMuted);
    flow.showbestinthemain = &label(s, best, "showbestinthemain", "0", kHeading, Place{{0, 0}, {190, 56}, {100, 10}, {0, 0}},
                                     ui::Alignment::MiddleLeft);

    // On a card of its own: bright type on the pale sky would not read.
    host::GameObject& banner = card(s, menu, "titlecard", Place{{0.5f, 1}, {520, kMenuTitleHeight}, {0, -kMenuTitleTop}, {0.5f, 1}}, kChip);
    label(s, banner, "title", "SPRINTLINE", kTitle, Place{vec2(0.5f), {480, 90}}, ui::Alignment::MiddleCenter, kAccent);

    host::GameObject& playArea = element(s, menu, "tabplaymain", Place{{0.5f, 0}, {400, 120}, {0, 40}, {0.5f, 0}});
    flow.btnplay = &button(s, playArea, "btnplay", "PLAY", K::Play, Place{vec2(0.5f), {400, 120}}, {flow, &UImanager::play}, Look::Primary)
                        .gameObject();

    host::GameObject& shop = element(s, menu, "btnopenshopinthemain", Place{{0, 0}, {240, kButtonHeight}, {24, 40}, {0, 0}});
    auto& shopButton = button(s, shop, "onpenshop", "SHOP", K::Cart, Place{vec2(0.5f), {240, kButtonHeight}}, {flow, &UImanager::onpenshop});
    host::GameObject& settings =
        element(s, menu, "btnsetinginthemain", Place{{0, 0}, {240, kButtonHeight}, {24, 40 + kButtonHeight + 16}, {0, 0}});
    auto& settingsButton = button(s, settings, "cliconthesetting", "SETTINGS", K::Gear, Place{vec2(0.5f), {240, kButtonHeight}}, {flow, &UImanager::cliconthesetting});
    // The looks shop's way in (its button comes with the shop) sits on the
    // settings button: under the menu's own panels, and hidden with it over a pause.
    element(s, settings, "btnlooksinthemain", Place{{0.5f, 1}, {240, kButtonHeight}, {0, 16}, {0.5f, 0}});
    host::GameObject& boards = element(s, menu, "btnbuyvan", Place{{1, 0}, {240, kButtonHeight}, {-24, 40}, {1, 0}});
    auto& boardButton = button(s, boards, "openbuyvan", "BOARD", K::Board, Place{vec2(0.5f), {240, kButtonHeight}}, {flow, &UImanager::openbuyvan});
    // Quit sits with the board button, so that the settings over a pause hide it too.
    host::GameObject& quit = element(s, boards, "btnexit", Place{{0.5f, 1}, {240, kButtonHeight}, {0, 16}, {0.5f, 0}});
    auto& quitButton = button(s, quit, "ExitGame", "QUIT", K::Power, Place{vec2(0.5f), {240, kButtonHeight}}, {flow, &UImanager::ExitGame});
    matchCaptions({&shopButton, &settingsButton, &boardButton, &quitButton});

    buildBuyBoard(s, menu, flow);
    host::GameObject& setting = buildSettingsPanel(s, menu, flow);
    flow.showsetting = &setting;
    flow.panelmain = &menu;

    pause.panelmain = &menu;
    pause.panelseting = &setting;
    pause.btnMe = &best;
    pause.btnbuyvan = &boards;
    pause.btnsetinginthemain = &settings;
    pause.btnopenshopinthemain = &shop;
    pause.tabplaymain = &playArea;
}

} // namespace scene

namespace scene {

// The banner hangs from the canvas and not from the menu, so it can show while the menu is hidden.
// No handle is returned or stored, so code that shows it has to look it up in the scene.
void buildAttractBanner(host::Scene& s, host::GameObject& canvas) {
    // Over everything while the autopilot plays a demo; the scene loads again
    // when the demo ends, so nothing hides it afterwards.
    host::GameObject& banner = card(s, canvas, "attractbanner", Place{{0.5f, 1}, {520, 84}, {0, -150}, {0.5f, 1}}, kCard);
    label(s, banner, "attracttext", "press any key", kHeading, Place{vec2(0.5f), {480, 64}}, ui::Alignment::MiddleCenter,
          kAccent);
    banner.setActive(false);
}

} // namespace scene
