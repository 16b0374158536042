#include "scene/BoostContent.h"

#include "boost/BoostProbes.h"
#include "boost/Itemmaxspeed.h"
#include "boost/Slideraxspeed.h"
#include "boost/TrackFollower.h"
#include "boost/goodCPU.h"
#include "effects/NameOnly.h"
#include "flow/UImanager.h"
#include "platform/Scene.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "runstate/Tags.h"
#include "scene/WreckModels.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "scene/audio/SoundBank.h"
#include "scene/ui/Icons.h"
#include "scene/ui/MeterGauge.h"
#include "scene/ui/UiKit.h"

namespace scene {

namespace {

using host::vec3;
using namespace uikit;

// A trigger box on a kinematic body of its own that follows the runner.
host::BoxCollider& follower(host::GameObject& o, const vec3& centre, const vec3& size, bool followHeight) {
    // They go where the runner goes and carry its tag: the sneakers' trigger,
    // which springs off anything else it touches, leaves them alone.
    o.tag = tags::Player;
    o.addComponent<host::Rigidbody>().setKinematic(true);
    auto& box = o.addComponent<host::BoxCollider>();
    box.setTrigger(true);
    box.setCenter(centre);
    box.setSize(size);
    o.addComponent<TrackFollower>().followHeight = followHeight;
    return box;
}

void buildMeter(host::Scene& s, Slideraxspeed& meter) {
    UImanager* flow = s.findComponent<UImanager>();
    if (!flow || !flow->showslidermaxspeed || !flow->panelcoin) return;
    buildMeterGauge(s, *flow->showslidermaxspeed, meter);

    // The runner's place on screen, and on it the anchor the icons fly from.
    host::GameObject& hud = *flow->panelcoin;
    meter.rectranform = hud.getComponent<ui::RectTransform>();
    host::GameObject& over = element(s, hud, "imgposition", Place{vec2(0.5f), {10, 10}});
    meter.imgposition = &over;
    host::GameObject& anchor = element(s, over, "makeintance", Place{vec2(0.5f), {34, 34}, {0, 30}});
    // The anchor itself stays unseen: only its clones show their coin.
    anchor.addComponent<Icon>(Icon::Kind::Coin).setEnabled(false);
    meter.makeintance = &anchor;
}

void buildSmashingVolume(host::Scene& s, Slideraxspeed& meter) {
    using namespace boostgeo;
    host::GameObject& volume = s.createObject("showmaxspeed");
    follower(volume, vec3(0, (smashAbove - smashBelow) / 2, (smashAhead - smashBehind) / 2),
             vec3(2 * smashHalfWidth, smashAbove + smashBelow, smashAhead + smashBehind), true);
    auto& smash = volume.addComponent<Itemmaxspeed>();
    smash.createship = wreckTemplate(WreckKind::Train);
    smash.createship1 = wreckTemplate(WreckKind::RedTrain);
    smash.taudi = wreckTemplate(WreckKind::MovingTrain);
    smash.taucat = wreckTemplate(WreckKind::RampCar);
    smash.thanhchancao = wreckTemplate(WreckKind::TallSign);
    smash.thanhcahnthap = wreckTemplate(WreckKind::RaisedBarrier);
    smash.thanhchanvua = wreckTemplate(WreckKind::LowBarrier);
    smash.cotdien = wreckTemplate(WreckKind::Pole);
    volume.setActive(false);
    meter._showmaxspeed = &volume;
}

// A quick glint on the rails where a coin comes into the window.
host::GameObject& laneEffect(host::Scene& s, const char* name) {
    host::GameObject& o = s.createObject(name);
    o.tag = tags::bum;
    const auto glint = art::cachedMesh("effects/laneglint", [] {
        art::Mesh m = art::disc(0.45f, 10, art::srgb(0xfff1a8, 0.5f));
        m.append(art::disc(0.22f, 8, art::srgb(0xffffff, 0.8f)), art::place(vec3(0, 0.01f, 0)));
        return m;
    });
    o.addComponent<host::MeshRenderer>(glint);
    o.addComponent<LaneGlint>();
    o.setActive(false);
    return o;
}

void buildWindow(host::Scene& s) {
    using namespace boostgeo;
    host::GameObject& o = s.createObject("goodCPU");
    auto& box = follower(o, vec3(0, (windowBottom + windowTop) / 2, (windowAhead - windowBehind) / 2),
                         vec3(2 * windowHalfWidth, windowTop - windowBottom, windowAhead + windowBehind), false);
    // Off until a run starts: what the track lays in the menu waits for the run.
    box.setEnabled(false);
    auto& window = o.addComponent<goodCPU>();
    // The pickup window is the same box: one volume's contacts serve both.
    o.addComponent<GoddCPUshow>();
    window.bumleft = &laneEffect(s, "bumleft");
    window.bum = &laneEffect(s, "bum");
    window.bumright = &laneEffect(s, "bumright");
}

} // namespace

void LaneGlint::update() {
    age_ += host::time().deltaTime();
    const float left = 1 - age_ / seconds;
    if (left <= 0) {
        gameObject().setActive(false);
        return;
    }
    transform().setLocalScale(host::vec3(0.4f + 0.6f * left));
}

void buildBoost(host::Scene& s) {
    host::GameObject& self = s.createObject("Slideraxspeed");
    auto& meter = self.addComponent<Slideraxspeed>();
    // Every coin's chime comes from the next of the meter's emitters.
    const host::ClipPtr chime = audio::soundBank().coin;
    meter.coin = host::Template([chime](host::Scene& scene) -> host::GameObject& {
        host::GameObject& e = scene.createObject("coin");
        e.addComponent<host::SoundPlayer>(chime).setVolume(0.6f);
        e.addComponent<effectcoin>();
        return e;
    });
    buildMeter(s, meter);
    buildSmashingVolume(s, meter);
    buildWindow(s);
    registerBoostProbes();
}

} // namespace scene
