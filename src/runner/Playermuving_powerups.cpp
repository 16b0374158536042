// Power-ups on the runner: visuals, the two flights, the hoverboard ride and
// crash, sneakers and magnet.
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runstate/Lanes.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;
using GameObjectRef = host::Ref<host::GameObject>;

namespace {
// The climb from ground height 0.8 to flightY 14.9 is 14.1 units: about 2 s at this rate, and
// about 0.7 s at kLongFlightClimb.
constexpr float kJetpackClimb = 7;     // units/s
constexpr float kLongFlightClimb = 20;  // units/s
// Bounds both climb loops; they leave early as soon as flightY is reached.
constexpr int kClimbSteps = 500;

void setActive(const GameObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

void pickupSound() {
    if (Soundmanager* s = Soundmanager::soundmanager.get()) s->Getitemplay();
}

// Both flights pass the height from before their climb, so one begun on the ground (0.8) leaves
// the camera alone, and one begun from 4 or higher starts the camera's task.
void dropCameraForFlight(float y) {
    if (y < 4) return;
    if (Camerafolow* cam = Camerafolow::camfolowplayer.get()) cam->startTask(cam->dowcamwenFly());
}

void sendChaserBack() {
    if (emty* chaser = emty::emtyplayer.get()) chaser->exittheactack();
}
} // namespace

// Switches the board objects only. The van flag, the animation and the model's rotation are
// endBoardRide's work.
void Playermuving::SetVan(bool on) {
    for (const GameObjectRef* board : {&van, &vangau, &vangirl}) setActive(*board, on);
}

// Puts back the rotation that setalowvan saved in gocquay, so it relies on a ride having begun.
// The model's height is not touched here.
void Playermuving::endBoardRide() {
    setModelEuler(gocquay);
    Manageritem::van = false;
    setFlag(anim::van, false);
    SetVan(false);
}

void Playermuving::SetFLyLong(bool on) {
    for (const GameObjectRef* visual : {&baycaodai, &baycaodai1, &baycaodai2}) setActive(*visual, on);
}

void Playermuving::setCollidersEnabled(bool on) {
    // Walked in place: a list of them would be a heap block at each start and end of a flight.
    auto each = [on](host::GameObject& o) {
        // The cast gives null for a component that is not a collider, so scripts and renderers on
        // the object keep their state.
        for (const auto& comp : o.components())
            if (auto* c = dynamic_cast<host::Collider*>(comp.get())) c->setEnabled(on);
    };
    each(gameObject());
    if (head) each(*head);
}

void Playermuving::setModelEuler(const vec3& e) {
    if (playermodol) playermodol->transform().setEulerAngles(e);
}

host::Task Playermuving::EffectWenHavaeItem() {
    setActive(itemeffct, true);
    co_await wait::seconds(0.6);
    setActive(itemeffct, false);
}

// Gives the looks, the sound and the lower capsule, but does not set Manageritem::giay. The
// flights read that flag to know whether there are shoes to hide.
void Playermuving::GetGiay() {
    startTask(EffectWenHavaeItem());
    pickupSound();
    setCapsule(lowShape);
    setFlag(anim::rungiay, true);
    setActive(giayleft, true);
    setActive(giayrigh, true);
}

void Playermuving::GetIkmagnet() {
    startTask(EffectWenHavaeItem());
    pickupSound();
    // Stays 1 until stopanimationitem gets "hutcoin" or ExitAllItem runs; both set it back to 0.
    IKanimation::iklegth = 1;
    if (IKanimation* ik = IKanimation::IKMAGNET.get()) ik->SetIKnamCham();
    for (const GameObjectRef* m : {&magnet, &magnet1, &magnet2}) setActive(*m, true);
}

// Ends one power-up by name. The given animation flag is cleared first whatever the item is, so a
// name that matches no branch still stops its animation and changes nothing else.
void Playermuving::stopanimationitem(const std::string& nameitemanimation, const std::string& nameitem) {
    setFlag(nameitemanimation.c_str(), false);
    if (nameitem == "van") {
        endBoardRide();
        if (playermodol) playermodol->transform().translate(vec3(0, -0.8f, 0));
    } else if (nameitem == "giay") {
        Manageritem::giay = false;
        setFlag(anim::rungiay, false);
        for (const GameObjectRef* o : {&giayleft, &downvan, &giayrigh}) setActive(*o, false);
    } else if (nameitem == "x2coin") {
        Manageritem::x2coin = false;
    } else if (nameitem == "hutcoin") {
        for (const GameObjectRef* m : {&magnet, &magnet1, &magnet2}) setActive(*m, false);
        IKanimation::iklegth = 0;
        Manageritem::hutcoin = false;
    }
}

// Starts the jetpack: side checks, colliders and gravity go off, then the runner is lifted to
// flightY and pinned there. exitdelaydestroiitem is the counterpart that gives back gravity and
// the side checks; the colliders already return at the top of the climb.
host::Task Playermuving::delaydestroiitem() {
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->GetItemFly();
    setActive(Rightcheck, false);
    setActive(LeftCheck, false);
    setCollidersEnabled(false);
    setActive(baycao, true);
    // The climb moves the transform directly, and nothing lifts the runner after it. With gravity
    // on, it would sink during the climb and fall out of the cruise.
    if (rb) {
        rb->setMass(0);
        rb->setUseGravity(false);
    }
    setFlag(anim::bay, true);
    setFlag(anim::down, false);
    sendChaserBack();
    Camerafolow::speed = 4;
    // A jetpack ends a board ride without a crash.
    if (Manageritem::van) endBoardRide();
    // The sneakers only hide; they come back when the flight ends.
    if (Manageritem::giay) {
        setActive(giayleft, false);
        setActive(giayrigh, false);
    }
    dropCameraForFlight(position().y);

    // Each step moves by speed times frame time, so the climb rate does not depend on the frame
    // rate. With frames of 0.02 s a step is 0.14 units: 101 steps lead from 0.8 to 14.94, which is
    // then set to exactly 14.9.
    for (int step = 0; step < kClimbSteps; ++step) {
        co_await wait::seconds(0.001);
        if (position().y < lanes::flightY) transform().translate(vec3(0, kJetpackClimb * host::time().deltaTime(), 0));
        // Tested apart from the move above, so the step that crosses the height also ends the
        // loop, and a runner already at flightY is pinned without being moved up.
        if (position().y >= lanes::flightY) {
            if (Perencamera* cam = Perencamera::managerscen.get()) cam->DeleteIItemFly();
            // With gravity off, speed left from a jump would go on carrying the runner away from
            // the cruising height.
            setVelocity(vec3(0));
            const vec3 p = position();
            setPosition(vec3(p.x, lanes::flightY, p.z));
            setCollidersEnabled(true);
            break;
        }
    }
    co_await wait::seconds(1);
    Camerafolow::speed = 1;
}

host::Task Playermuving::exitdelaydestroiitem() {
    delayleftright = true;
    setActive(Rightcheck, true);
    setActive(LeftCheck, true);
    if (IKanimation* ik = IKanimation::IKMAGNET.get()) ik->Deleteikbay();
    setFlag(anim::bay, false);
    // If a long flight has taken over, it still needs gravity off; exitdelaydestroiitemlong
    // restores it then.
    if (!Manageritem::baylongcoin && rb) {
        rb->setMass(1);
        rb->setUseGravity(true);
    }
    setActive(baycao, false);
    co_await wait::frame();
    // The flag is read now, not remembered from take-off, so sneakers that ran out in the air stay
    // hidden.
    if (Manageritem::giay) {
        setFlag(anim::rungiay, true);
        setActive(giayleft, true);
        setActive(giayrigh, true);
    }
    co_await wait::seconds(1);
    allowcall = true;
    co_await wait::seconds(1);
}

// Starts the long flight in the same way as the jetpack, with a faster climb and a higher running
// speed. It sets baylongcoin itself, and exitdelaydestroiitemlong clears it.
host::Task Playermuving::delaydestroiitemlong() {
    if (capsule) capsule->setEnabled(false);
    setActive(Rightcheck, false);
    setActive(LeftCheck, false);
    Manageritem::baylongcoin = true;
    setFlag(anim::van, false);
    SetFLyLong(true);
    setFlag(anim::flylong, true);
    setFlag(anim::down, false);
    if (rb) {
        rb->setMass(0);
        rb->setUseGravity(false);
    }
    if (Manageritem::van) endBoardRide();
    // Unlike the jetpack, a long flight ends the sneakers for good.
    if (Manageritem::giay) {
        Manageritem::giay = false;
        setActive(giayleft, false);
        setActive(giayrigh, false);
    }
    dropCameraForFlight(position().y);
    sendChaserBack();
    setVelocity(vec3(0));
    Camerafolow::speed = 4;
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->ShowEffcts(true);
    Perencamera::heightDamping = 100;
    // Holds for the climb only: a speed of 15 becomes 28 here, then 30 on arrival whatever it was
    // before.
    speedmuving += 13;

    for (int step = 0; step < kClimbSteps; ++step) {
        co_await wait::seconds(0.0005);
        // Repeated on each step because setalowvan may run in another task between two waits and
        // show the board again.
        SetVan(false);
        setFlag(anim::van, false);
        if (position().y < lanes::flightY) transform().translate(vec3(0, kLongFlightClimb * host::time().deltaTime(), 0));
        if (position().y >= lanes::flightY) {
            if (UImanager* ui = UImanager::uimanager.get()) ui->startTask(ui->delayslideritembay(0));
            if (Perencamera* cam = Perencamera::managerscen.get()) cam->DeleteIItemFly();
            speedmuving = 30;
            const vec3 p = position();
            setPosition(vec3(p.x, lanes::flightY, p.z));
            setCollidersEnabled(true);
            setVelocity(vec3(0));
            break;
        }
    }
    Perencamera::heightDamping = 2;
    co_await wait::seconds(2);
    Camerafolow::speed = 1;
}

host::Task Playermuving::exitdelaydestroiitemlong() {
    delayleftright = true;
    setFlag(anim::flylong, false);
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->ShowEffcts(false);
    setActive(Rightcheck, true);
    setActive(LeftCheck, true);
    if (rb) {
        rb->setMass(1);
        rb->setUseGravity(true);
    }
    SetFLyLong(false);
    Manageritem::baylongcoin = false;
    // Takes off most of the flight's extra speed: 30 becomes 18. The test keeps the result at 10
    // or more, and a speed already under 22 is left as it is.
    if (speedmuving >= 22) speedmuving -= 12;
    allowcall = true;
    co_await wait::seconds(2);
}

// Reached from the double tap or the board key. Without a profile or a board in stock it ends
// before anything is spent or shown; otherwise setalowvan takes one board and the HUD task for
// "van" starts.
host::Task Playermuving::delayfordestroiitemmain() {
    managerdata* profile = managerdata::manager.get();
    if (!profile || profile->getvan() <= 0) co_return;
    setalowvan();
    if (UImanager* ui = UImanager::uimanager.get()) ui->startTask(ui->delayslideritem(0, "van"));
    co_await wait::frame();
}

void Playermuving::setalowvan() {
    // A restarted ride spends one more; with none left it rides on for free
    // rather than owe a board.
    if (managerdata* profile = managerdata::manager.get(); profile && profile->getvan() > 0) profile->savevan(-1);
    SetVan(true);
    setFlag(anim::van, true);
    // Saved for endBoardRide, which writes it to the model when the ride is over.
    gocquay = transform().eulerAngles();
    if (playermodol) playermodol->transform().translate(vec3(0, 0.3f, 0));
}

// Turns a crash on the board into the loss of the board instead of the end of the run. Without a
// board it returns with nothing changed.
host::Task Playermuving::checkhaveitemvan() {
    if (!Manageritem::van || !alowcallvan) co_return;
    if (Soundmanager* s = Soundmanager::soundmanager.get()) s->PlayAgain();
    // Blocks a second call until the end of this one, about 0.81 s of waits later, so that one
    // crash is handled once.
    alowcallvan = false;
    isplay = false;
    // The track runs along +z, so this steps one unit back from what was hit.
    transform().translate(vec3(0, 0, -1));
    // The track clears the obstacles ahead and sets the run going again.
    if (Makesupway* track = Makesupway::makemap.get()) track->startTask(track->MuvingbackAllemtyWenhaveitemVan(true));
    const vec3 p = position();
    // Lifts the runner to 3.5; gravity, switched on after the short wait, brings it down again.
    setPosition(vec3(p.x, 3.5f, p.z));
    if (Camerafolow* cam = Camerafolow::camfolowplayer.get()) cam->Intanceectff();
    co_await wait::seconds(0.01);

    if (Perencamera* cam = Perencamera::managerscen.get()) cam->height = 3;
    if (capsule) capsule->setEnabled(true);
    if (rb) rb->setUseGravity(true);
    co_await wait::seconds(0.3);

    // The van flag stays set through the 0.3 s wait before this, so the runner counts as riding
    // until the ride is ended here.
    touchtheship = false;
    endBoardRide();
    co_await wait::seconds(0.5);
    alowcallvan = true;
}

// Hides objects and resets the IK values only. The power-up flags keep their state;
// Manageritem::DeleteAllItemWendie clears those.
void Playermuving::ExitAllItem() {
    IkEmty::iklegth = 0;
    IkEmty::iklegth1 = 0;
    IKanimation::iklegth = 0;
    for (const GameObjectRef* o : {&magnet1, &magnet2, &baycaodai, &baycao, &giayleft, &giayrigh}) setActive(*o, false);
    SetVan(false);
}
