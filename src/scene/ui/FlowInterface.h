#pragma once
// The interface of the scene "mainlv": every screen of the run flow, the HUD,
// the pause and its countdown, wired into the flow's components.
namespace host { class GameObject; class Scene; }
class UImanager;
class inthepanelpause;
class HouseVideo;

class MenuFocus;

namespace scene {

// The middle of the main menu, in canvas units down from the top: the title's
// card, then the tip strip under it. The canvas is never less than 720 units
// tall; a taller one only opens room between these and what sits lower.
inline constexpr float kMenuTitleTop = 150, kMenuTitleHeight = 104;
inline constexpr float kHouseBannerTop = kMenuTitleTop + kMenuTitleHeight + 10;
inline constexpr float kHouseBannerHeight = 46;

/// The canvas with every screen, the flow, the pause, the leading zeros and
/// the keyboard and gamepad focus. The camera must exist already: the new-best
/// screen's 3D display hangs in front of it.
void buildFlowInterface(host::Scene& s);

// One builder per group of screens; each adds its panels to `canvas` and
// wires them into the flow.
void buildLoadingScreen(host::Scene& s, host::GameObject& canvas, UImanager& flow);
/// The game's title in letters that rise one by one and slide away (`openitrotxt`).
void buildIntroTitle(host::Scene& s, host::GameObject& parent);
void buildMainMenu(host::Scene& s, host::GameObject& canvas, UImanager& flow, inthepanelpause& pause);
void buildHud(host::Scene& s, host::GameObject& canvas, UImanager& flow, inthepanelpause& pause);
void buildReviveOffer(host::Scene& s, host::GameObject& canvas, UImanager& flow, HouseVideo& houseVideo);
/// The house video card, inactive, over the revive offer.
void buildHouseVideoCard(host::Scene& s, host::GameObject& canvas, HouseVideo& video);
/// The house banner's strip of tips at the top, inactive until a banner is asked for.
void buildHouseBanner(host::Scene& s, host::GameObject& canvas);
void buildGameOver(host::Scene& s, host::GameObject& canvas, UImanager& flow);
void buildNewBest(host::Scene& s, host::GameObject& canvas, UImanager& flow);
/// The shop's pages, inactive.
void buildShop(host::Scene& s, host::GameObject& canvas, UImanager& flow);
/// The character and board shop, its way in from the menu and back, and the
/// camera switch (on "Camera Body").
void buildLooksShop(host::Scene& s, host::GameObject& canvas, UImanager& flow, MenuFocus& focus);
/// The earn-coins page's offers, app list, login stand-in, strip and notices,
/// on `page` (the page) and `box` (its card).
void buildPromo(host::Scene& s, host::GameObject& page, host::GameObject& box, UImanager& flow);
void buildBoxPanel(host::Scene& s, host::GameObject& canvas, UImanager& flow);
void buildPausePanel(host::Scene& s, host::GameObject& canvas, inthepanelpause& pause);
/// The "press any key" banner of attract mode, inactive, over every screen.
void buildAttractBanner(host::Scene& s, host::GameObject& canvas);
/// The settings panel, inactive, as a child of `parent` (the main menu).
host::GameObject& buildSettingsPanel(host::Scene& s, host::GameObject& parent, UImanager& flow);

} // namespace scene
