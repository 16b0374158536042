#include "boost/Slideraxspeed.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boost/Itemmaxspeed.h"
#include "boost/MuvingcointinItemax.h"
#include "boost/ScreenPlace.h"
#include "effects/BollEffcts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "settings/GameSettings.h"
#include "sound/Soundmanager.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

namespace {
constexpr double kChimeSeconds = 0.5;  // an emitter is taken back after this long
constexpr double kDashStepSeconds = 0.1;
// Time from the end of a dash until the meter's animator and the smashing object are switched off.
constexpr double kCoolSeconds = 3;
constexpr double kFovStepSeconds = 0.05;
// One degree per step, so this must equal kWideFov - kRestFov (100 - 75); otherwise the closing
// pulse would find neither end value and do nothing.
constexpr int kFovSteps = 25;
constexpr float kBallPitchStep = 0.1f;
constexpr int kCloseBallAtStep = 95;  // the ball closes 0.4 s before the end

// The ball registers itself when it first starts, a frame after the first
// dash opens it: until then its hum is found on the ball the meter opens.
host::SoundPlayer* ballHum(host::GameObject* opened) {
    BollEffcts* ball = BollEffcts::instance.get();
    host::GameObject* o = ball ? &ball->gameObject() : opened;
    return o ? o->getComponent<host::SoundPlayer>() : nullptr;
}
// The change is relative, so every rise has to be matched by an equal fall.
void shiftBallPitch(host::GameObject* opened, float by) {
    if (host::SoundPlayer* hum = ballHum(opened)) hum->setPitch(hum->pitch() + by);
}
} // namespace

void Slideraxspeed::start() {
    IntheuseingItem = false;
    instance = this;
    if (_imgshowmaxspeed) fill_ = _imgshowmaxspeed->fillAmount();
    // The dash's wrecks are built now, so that a smash never builds one.
    if (auto* smash = _showmaxspeed ? _showmaxspeed->getComponent<Itemmaxspeed>() : nullptr) smash->prewarm();

    if (makeintance) {
        host::GameObject& anchor = *makeintance;
        // All clones are taken before any joins the anchor: a clone of the
        // anchor with icons under it would copy those icons too.
        std::vector<host::GameObject*> made;
        for (int i = 0; i < kIcons; ++i)
            made.push_back(&host::scene().instantiate(host::Template(anchor), anchor.transform().position(),
                                                      anchor.transform().rotation()));
        for (host::GameObject* icon : made) {
            icon->transform().setParent(&anchor.transform());
            boostui::centreOnParent(*icon);
            if (auto* image = icon->getComponent<ui::Graphic>()) image->setEnabled(true);
            icon->setActive(false);
            icon->addComponent<MuvingcointinItemax>().dic = _kim;
            Hidecoin.emplace_back(icon);
        }
    }

    if (coin) {
        Playermuving* runner = Playermuving::player.get();
        host::GameObject& parent = runner ? runner->gameObject() : gameObject();
        const host::vec3 at = makeintance ? makeintance->transform().position() : parent.transform().position();
        for (int i = 0; i < kEmitters; ++i) {
            host::GameObject& e = host::scene().instantiate(coin, at, parent.transform().rotation());
            e.transform().setPosition(parent.transform().position());
            e.transform().setParent(&parent.transform());
            HidecoininGame.emplace_back(&e);
        }
    }
}

void Slideraxspeed::update() {
    if (Playermuving::isplay) trackRunnerOnScreen();
    // The key is the meter's button: it works while the meter is shown.
    const bool meterShown = !_imgshowmaxspeed || _imgshowmaxspeed->gameObject().activeInHierarchy();
    if (meterShown && host::input().pressed(host::Key::Dash)) ClicToMaxSpeed();
}

void Slideraxspeed::setFill(float f) {
    // The clamp is what makes the tests for fill_ == 1 valid: a coin that overshoots is cut to
    // exactly 1, and if 200 steps of 0.005 round to just below 1, one more coin gets there.
    fill_ = std::clamp(f, 0.0f, 1.0f);
    if (_imgshowmaxspeed) _imgshowmaxspeed->setFillAmount(fill_);
}

void Slideraxspeed::showCharge(float f) {
    setFill(f);
    writeLabel(static_cast<int>(std::nearbyint(fill_ * 100.0f)));
    // The needle is not turned here, and a charge below 1 leaves the animator as it was.
    if (fill_ == 1) {
        enableMeterAnimator(true);
        setMeterValue(1);
    }
}

void Slideraxspeed::writeLabel(int percent) {
    if (_Showloaddelay) _Showloaddelay->text = std::to_string(percent) + "%";
}

// Turns add up from the current angle: 200 coins at -0.9 give -180 degrees, and the 100 turns of a
// full dash at 1.8 bring the needle back.
void Slideraxspeed::turnNeedle(float degrees) {
    if (_kim) _kim->transform().rotate(host::vec3(0, 0, degrees));
}

void Slideraxspeed::setMeterValue(int v) {
    if (host::Animator* a = maxspeedojectanimator ? maxspeedojectanimator->getComponent<host::Animator>() : nullptr)
        a->setInteger(anim::value, v);
}

void Slideraxspeed::enableMeterAnimator(bool on) {
    if (host::Animator* a = maxspeedojectanimator ? maxspeedojectanimator->getComponent<host::Animator>() : nullptr)
        a->setEnabled(on);
}

// A coin taken at full charge or during a dash adds no charge and sends no icon, but still chimes.
void Slideraxspeed::Getvalue() {
    if (fill_ < 1 && !IntheuseingItem) {
        setFill(fill_ + kStep);
        // Halves go to the even neighbour while charging.
        writeLabel(static_cast<int>(std::nearbyint(fill_ * 100.0f)));
        // Icons leave from the front and return to the back; when all 15 are in flight, the coin
        // charges without one.
        if (!Hidecoin.empty()) {
            host::Ref<host::GameObject> icon = Hidecoin.front();
            Hidecoin.erase(Hidecoin.begin());
            if (icon) {
                icon->setActive(true);
                // Keeping the screen place leaves the icon a distance to fly once the needle is
                // its parent.
                if (_kim) boostui::reparentKeepingScreenPlace(*icon, *_kim);
            }
        }
        turnNeedle(kChargeTurn);
    }
    if (fill_ == 1) {
        // The end of a dash switches the animator off, so it has to be enabled again at each full
        // charge.
        enableMeterAnimator(true);
        setMeterValue(1);
    }
    startTask(playCoinSound(value));
    // An emitter is busy for 0.5 s, so 20 coins can chime in that time before one is reused.
    value = (value + 1) % kEmitters;
}

// Silent unless getsetting() returns 1. The emitter is held as a Ref and tested again after the
// wait, because it can be destroyed with its parent in between.
host::Task Slideraxspeed::playCoinSound(int emitter) {
    managerdata* profile = managerdata::manager.get();
    if (!profile || profile->getsetting() != 1) co_return;
    // The pool is empty when no coin template is set, while value keeps cycling.
    if (emitter >= static_cast<int>(HidecoininGame.size())) co_return;
    host::Ref<host::GameObject> e = HidecoininGame[static_cast<std::size_t>(emitter)];
    if (!e) co_return;
    e->setActive(true);
    if (host::SoundPlayer* sound = e->getComponent<host::SoundPlayer>()) {
        sound->setPitch(Soundmanager::pitchsound);
        sound->play();
    }
    co_await host::wait::seconds(kChimeSeconds);
    if (!e) co_return;
    e->setActive(false);
    if (host::SoundPlayer* sound = e->getComponent<host::SoundPlayer>()) sound->stop();
}

// Call this once per flight: a second call would list the same icon twice. Without an anchor the
// icon stays where it is but still becomes free.
void Slideraxspeed::Muvingojecttotranform(host::GameObject& oject) {
    oject.setActive(false);
    if (makeintance) {
        oject.transform().setParent(&makeintance->transform());
        oject.transform().setPosition(makeintance->transform().position());
        boostui::centreOnParent(oject);
    }
    Hidecoin.emplace_back(&oject);
}

void Slideraxspeed::ClicToMaxSpeed() {
    // A second press in the dash's first 0.1 s, before any drain, would start
    // a second dash on top of the first and double the speed again.
    if (fill_ != 1 || Manageritem::baylongcoin || IntheuseingItem) return;
    if (effctpaler) {
        effctpaler->setActive(true);
        if (BollEffcts* ball = effctpaler->getComponent<BollEffcts>()) ball->Open();
    }
    setMeterValue(2);
    Playermuving* runner = Playermuving::player.get();
    player = runner ? runner->GetojectPlayer() : nullptr;
    host::log("slsksksksk", player ? player->name : std::string());
    if (host::Animator* a = player ? player->getComponent<host::Animator>() : nullptr) a->setBool(anim::maxspeed, true);
    IntheuseingItem = true;
    if (_showmaxspeed) _showmaxspeed->setActive(true);
    dash_ = startTask(dash());
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayItemMax();
}

host::Task Slideraxspeed::dash() {
    float& speed = Playermuving::speedmuving;
    if (speed < 15) speed = 15;
    speed *= 2;
    if (speed < 30) speed = 30;
    startTask(fieldOfView());

    int step = 0;
    turnNeedle(kDrainTurn);
    co_await host::wait::seconds(kDashStepSeconds);
    for (;;) {
        setFill(fill_ - kDrain);
        if (step == kCloseBallAtStep)
            if (BollEffcts* ball = effctpaler ? effctpaler->getComponent<BollEffcts>() : nullptr) ball->Close();
        // Truncated while draining: 99% after the first step.
        writeLabel(static_cast<int>(fill_ * 100.0f));
        if (!Playermuving::isplay) break;
        if (++step >= kDashSteps) break;
        if (!IntheuseingItem) break;
        turnNeedle(kDrainTurn);
        co_await host::wait::seconds(kDashStepSeconds);
    }

    const bool runGoesOn = Playermuving::isplay;
    // Cut short (the run lost, the meter reset) before the ball began to close:
    // it would stay up round the runner, humming, after the dash.
    if (step < kCloseBallAtStep)
        if (BollEffcts* ball = effctpaler ? effctpaler->getComponent<BollEffcts>() : nullptr) ball->Hide();
    startTask(fieldOfView());
    setMeterValue(3);
    if (host::Animator* a = player ? player->getComponent<host::Animator>() : nullptr) a->setBool(anim::maxspeed, false);
    speed = std::max(15.0f, speed / 2);
    setFill(0);
    writeLabel(0);
    // The reset clears and re-forms the track around the runner and switches
    // the run back on; after a lost run that would bring the runner back to
    // life under the revive offer, so the lost run's own flow is left to it.
    if (Makesupway* track = Makesupway::makemap.get(); track && runGoesOn)
        track->startTask(track->MuvingbackAllemtyWenhaveitemVan(true));
    IntheuseingItem = false;
    host::BoxCollider* box = _showmaxspeed ? _showmaxspeed->getComponent<host::BoxCollider>() : nullptr;
    if (box) box->setEnabled(false);

    co_await host::wait::seconds(kCoolSeconds);
    enableMeterAnimator(false);
    if (_showmaxspeed) _showmaxspeed->setActive(false);
    if (box && _showmaxspeed) box->setEnabled(true);
}

// Called once at each end of a dash, it picks its direction from the current state. Widening takes
// 25 steps of 0.05 s, 1.25 s in all; whole-degree steps keep the exact comparisons with 75 and 100
// reliable.
host::Task Slideraxspeed::fieldOfView() {
    host::Camera* cam = host::Camera::main();
    if (!cam) co_return;
    host::Ref<host::Camera> view(cam);
    // With reduced motion the view holds still; the ball's hum rises and falls all the same.
    const bool still = GameSettings::on(GameSettings::Setting::ReducedMotion);
    if (view->fieldOfView == kRestFov && !fovHeld_) {
        // A held view stays at 75, so this flag is what sends the closing call to the narrowing
        // branch.
        fovHeld_ = still;
        for (int i = 0; i < kFovSteps && view; ++i) {
            shiftBallPitch(effctpaler.get(), kBallPitchStep);
            if (!still) view->fieldOfView += 1;
            co_await host::wait::seconds(kFovStepSeconds);
        }
    } else if (view->fieldOfView == kWideFov || fovHeld_) {
        // Follows what the opening pulse did, not the present setting, so changing the setting
        // mid-dash cannot narrow a view that was never widened.
        const bool held = fovHeld_;
        fovHeld_ = false;
        shiftBallPitch(effctpaler.get(), -kBallPitchStep);
        for (int i = 0; i < kFovSteps && view; ++i) {
            if (!held) view->fieldOfView -= 1;
            // With the one before the loop, this makes 25 falls of 0.1, matching the 25 rises.
            if (i < kFovSteps - 1) shiftBallPitch(effctpaler.get(), -kBallPitchStep);
            co_await host::wait::seconds(kFovStepSeconds);
        }
    }
}

void Slideraxspeed::Getfalse() {
    // While the lost screen is up, wrecks that the runner took apart are built again.
    if (auto* smash = _showmaxspeed ? _showmaxspeed->getComponent<Itemmaxspeed>() : nullptr) smash->prewarm();
    if (_kim) _kim->transform().setLocalEulerAngles(host::vec3(0));
    setMeterValue(3);
    IntheuseingItem = false;
    setFill(0);
    writeLabel(0);
}

void Slideraxspeed::trackRunnerOnScreen() {
    Playermuving* runner = Playermuving::player.get();
    host::Camera* cam = host::Camera::main();
    if (!runner || !cam || !imgposition || !rectranform) return;
    const host::vec3 vp = cam->worldToViewportPoint(runner->position());
    const ui::vec2 size = rectranform->size();
    const ui::vec2 pivot = rectranform->pivot;
    // Viewport fractions become canvas units measured from the pivot. On a 1920 by 1080 canvas
    // with a centred pivot, a runner at (0.75, 0.5) gives x 480 and y 0; at scale 1 on an equal
    // screen the marker lands at pixel (1440, 540).
    const float x = vp.x * size.x - size.x * pivot.x;
    const float y = vp.y * size.y - size.y * pivot.y;
    // From the canvas's middle to pixels from the bottom-left: an odd screen
    // side drops its half pixel.
    const ui::Canvas* canvas = rectranform->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const ui::vec2 screen = ui::Canvas::screenSize();
    const ui::vec2 px(x * scale + static_cast<float>(static_cast<int>(screen.x) / 2),
                      y * scale + static_cast<float>(static_cast<int>(screen.y) / 2));
    boostui::setScreenCentre(*imgposition, px);
}
