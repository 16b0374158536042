/*
 * Hangs small effects on objects that other builders have already put in the scene. Each step
 * finds its host by component (runner, dash meter, flow manager or sound manager) and silently
 * skips what depends on one it can't find, so running too early loses effects without an error.
 * The ball is handed to the meter through a field, while the sparkles hang from a card inside the
 * box panel.
 */
#include "scene/EffectsContent.h"

#include "boost/Slideraxspeed.h"
#include "effects/BollEffcts.h"
#include "effects/NameOnly.h"
#include "effects/UiBoxEffct.h"
#include "flow/UImanager.h"
#include "platform/Scene.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "runner/Playermuving.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "scene/audio/SoundBank.h"
#include "scene/ui/Icons.h"
#include "sound/NameOnly.h"
#include "sound/Soundmanager.h"

namespace scene {

namespace {

using host::vec3;
using host::vec4;

// Grown by 9 from nothing, the ball is 4.5 units across: round the runner's
// whole figure with room to spare.
constexpr float kBallRadius = 0.25f;

void buildBall(host::Scene& s) {
    Playermuving* runner = s.findComponent<Playermuving>();
    if (!runner) return;
    host::GameObject& ball = s.createObject("effctpaler", &runner->gameObject());
    ball.transform().setLocalPosition(vec3(0, 0.1f, 0));
    // Nearly nothing but not zero, since a zero scale has no inverse.
    ball.transform().setLocalScale(vec3(0.001f));
    const auto shell = art::cachedMesh("effects/ball", [] {
        // Two see-through shells, the inner 0.25 * 0.72 = 0.18 in radius.
        art::Mesh m = art::sphere(kBallRadius, 16, 10, art::srgb(0x7fe3ff, 0.28f));
        m.append(art::sphere(kBallRadius * 0.72f, 12, 8, art::srgb(0xe8fbff, 0.18f)));
        return m;
    });
    ball.addComponent<host::MeshRenderer>(shell);
    auto& hum = ball.addComponent<host::SoundPlayer>(audio::soundBank().ball);
    hum.loop = true;
    // Ties the looping hum to the ball being switched on, so that needs no sound call of its own.
    hum.playOnEnable = true;
    hum.setVolume(0.5f);
    ball.addComponent<BollEffcts>();
    ball.setActive(false);
    if (Slideraxspeed* meter = s.findComponent<Slideraxspeed>()) meter->effctpaler = &ball;
}

// Sparkles spraying from the mystery box while its panel shows.
void buildBoxSparkles(host::Scene& s) {
    UImanager* flow = s.findComponent<UImanager>();
    host::GameObject* panel = flow ? flow->panelbox.get() : nullptr;
    host::GameObject* card = nullptr;
    // Only direct children of the panel are looked at; if several carry the name, the last one
    // wins.
    if (panel)
        for (std::size_t i = 0; i < panel->transform().childCount(); ++i)
            if (host::GameObject& c = panel->transform().child(i).gameObject(); c.name == "boxcard") card = &c;
    if (!card) return;
    // From the middle of the box, wherever the card puts it.
    const host::GameObject* box = card->findChild("tabtothebox");
    const ui::RectTransform* boxRect = box ? box->getComponent<ui::RectTransform>() : nullptr;
    host::GameObject& spawner = s.createObject("imgshow", card);
    spawner.addComponent<ui::RectTransform>().place(ui::vec2(0.5f), ui::vec2(10), boxRect ? boxRect->anchoredPosition : ui::vec2(0, 20));
    auto& effect = spawner.addComponent<UiBoxEffct>();
    // The lambda captures nothing and is given its scene, so it stays valid after this function
    // returns. A piece carries the same component as the spawner, but with the tag "bum" and no
    // template set here.
    effect.intance = host::Template([](host::Scene& scene) -> host::GameObject& {
        host::GameObject& piece = scene.createObject("sparkle");
        piece.tag = "bum";
        piece.addComponent<ui::RectTransform>().place(ui::vec2(0.5f), ui::vec2(26));
        piece.addComponent<Icon>(Icon::Kind::Star);
        piece.addComponent<UiBoxEffct>();
        return piece;
    });
}

// The names the scene's objects carry with no behaviour.
void addNameOnly(host::Scene& s) {
    if (Soundmanager* sound = s.findComponent<Soundmanager>()) {
        host::GameObject& o = sound->gameObject();
        o.addComponent<DonDestroi>();
        o.addComponent<soundPláyhip>();
        // Added only when there is a runner for its head to point at.
        if (Playermuving* runner = s.findComponent<Playermuving>()) o.addComponent<MUvingSound>().head = &runner->gameObject();
    }
    if (UImanager* flow = s.findComponent<UImanager>(); flow && flow->_imgslidercicle)
        flow->_imgslidercicle->gameObject().addComponent<SliderCicle>();
    host::GameObject& misc = s.createObject("effects");
    misc.addComponent<waypoint>();
    misc.addComponent<Test>();
    misc.addComponent<NewBehaviourScript>();
}

} // namespace

// Call once per scene: a second call would add another ball and point the meter at that one.
void buildEffects(host::Scene& s) {
    buildBall(s);
    buildBoxSparkles(s);
    addNameOnly(s);
}

} // namespace scene
