#include "scene/ui/FlowInterface.h"

#include "ads/HouseVideo.h"
#include "flow/MenuFocus.h"
#include "flow/NewHighscore.h"
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "scene/art/Characters.h"
#include "scene/art/Shapes.h"
#include "scene/ui/CanvasFit.h"
#include "scene/ui/UiKit.h"
#include "shop/Showandhide.h"

namespace scene {

using namespace uikit;

namespace {

// The new-best screen's 3D part hangs before the camera, inside the 3 units
// that the camera still sees once a run is lost: the selected character on a
// turntable and the gold sign that slides in above it.
void buildNewBestDisplay(host::Scene& s, UImanager& flow) {
    host::GameObject* cam = s.findWithTag("MainCamera");
    if (!cam) return;
    host::GameObject& display = s.createObject("opennewHideSocore", cam);
    display.transform().setLocalPosition({0, -0.75f, 2.4f});
    display.transform().setLocalEulerAngles({0, 180, 0});
    display.transform().setLocalScale(host::vec3(0.5f));
    host::GameObject& plinth = s.createObject("newbestplinth", &display);
    plinth.transform().setLocalPosition({0, -0.08f, 0});
    plinth.addComponent<host::MeshRenderer>(art::share(art::cylinder(0.7f, 0.16f, 24, {1.0f, 0.8f, 0.25f, 1})));
    host::GameObject& list = s.createObject("Lischaracter", &display);
    for (std::string_view name : art::kCharacterNames) art::buildCharacter(s, name, &list).setActive(false);
    // Each time the display shows, it shows the runner the player has selected.
    display.addComponent<ShowCharacterinmenulost>().allplayer = &list;
    display.setActive(false);
    flow.opennewHideSocore = &display;
    flow.Lischaracter = &list;

    host::GameObject& sign = s.createObject("NewHighscore", cam);
    sign.transform().setLocalPosition({0, 0.4f, 2.9f});
    // A gold plaque with a band and three five-sided studs facing the camera.
    const host::vec4 gold{1.0f, 0.8f, 0.25f, 1}, band{1.0f, 0.55f, 0.1f, 1}, stud{1.0f, 0.95f, 0.6f, 1};
    art::Mesh plate = art::bevelBox({1.2f, 0.26f, 0.04f}, 0.02f, gold);
    plate.append(art::box({1.06f, 0.12f, 0.05f}, band));
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        const float r = x == 0 ? 0.13f : 0.09f;
        plate.append(art::cylinder(r, 0.03f, 5, stud), art::place({x, 0, -0.035f}, {90, 0, 0}));
    }
    sign.addComponent<host::MeshRenderer>(art::share(std::move(plate)));
    host::GameObject& target = s.createObject("getnewPosition", cam);
    target.transform().setLocalPosition({0, 0.4f, 1.2f});
    sign.addComponent<NewHighscore>().getnewPosition = &target;
    // The sign is part of the screen: it shows only while the display does.
    sign.transform().setParent(&display.transform(), true);
    target.transform().setParent(&display.transform(), true);
}

} // namespace

void buildFlowInterface(host::Scene& s) {
    host::GameObject& canvasObject = s.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<ui::Canvas>();
    canvas.referenceResolution = kDesign;
    canvasObject.addComponent<CanvasFit>();

    host::GameObject& flowObject = s.createObject("UImanager");
    auto& flow = flowObject.addComponent<UImanager>();
    // The mystery box's controller: "box" while it shows, "open" once tapped.
    auto& boxClips = flowObject.addComponent<host::Animator>();
    boxClips.declare({"box", "open"});
    boxClips.setEnabled(false);
    auto& pause = s.createObject("inthepanelpause").addComponent<inthepanelpause>();
    flow.camerafolow = s.findAny("Camera Point");

    // Back to front.
    buildHud(s, canvasObject, flow, pause);
    // The settings open over the pause in the main menu's panel: it is drawn above.
    buildPausePanel(s, canvasObject, pause);
    buildMainMenu(s, canvasObject, flow, pause);
    buildHouseBanner(s, canvasObject);
    // Under the box panel: a box bought in the shop opens over it.
    buildShop(s, canvasObject, flow);
    auto& houseVideo = s.createObject("HouseVideo").addComponent<HouseVideo>();
    buildReviveOffer(s, canvasObject, flow, houseVideo);
    buildHouseVideoCard(s, canvasObject, houseVideo);
    buildNewBest(s, canvasObject, flow);
    buildBoxPanel(s, canvasObject, flow);
    buildGameOver(s, canvasObject, flow);
    buildLoadingScreen(s, canvasObject, flow);
    buildAttractBanner(s, canvasObject);
    buildNewBestDisplay(s, flow);

    auto& focus = s.createObject("MenuFocus").addComponent<MenuFocus>();
    // Over every panel: the menu's LOOKS button opens it.
    buildLooksShop(s, canvasObject, flow, focus);
    host::GameObject& ring = element(s, canvasObject, "focusring", Place{});
    ring.addComponent<FocusRing>().color = vec4(1, 0.95f, 0.6f, 1);
    focus.ring = ring.getComponent<ui::RectTransform>();
    // On the box panel the box comes first: Enter opens it rather than closing it unopened.
    focus.preferred = {"btnplay", "playAgain", "Resume", "ontheseleckey", "tabtabcontinued", "tabtothebox", "tabtoclosebox", "clicthebtnbuyvan", "BuyitemJetpack", "backtoshop", "Skip", "ClicBuyvan"};
    focus.back = {"closebuyvan", "closeonthesetting", "Resume", "tabtabcontinued", "tabtoclosebox", "backtoshop", "CloseShop", "gotohome", "gotothemain"};
    // On the looks shop Left and Right turn the list of cards.
    focus.keepsLeftRight = {"ClicBuyvan"};
    focus.skip = {"pause", "showslidermaxspeed"};
    // During a run Enter (or a pad's X) takes the head start while its button shows.
    if (host::GameObject* hud = canvasObject.findChild("panelcoin/panelshowitem/btnitemfly")) focus.runButton = hud;
}

} // namespace scene
