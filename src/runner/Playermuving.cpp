#include "runner/Playermuving.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boost/Slideraxspeed.h"
#include "flow/UImanager.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"
#include "sound/Soundmanager.h"
#include "runstate/Lanes.h"

using host::vec3;

void Playermuving::start() {
    setTranformitem();
    head = gameObject().findChild(names::head);
    if (playermodol) {
        rotationanimation = playermodol->transform().eulerAngles();
        posisonanimation = playermodol->transform().position();
    }
    savethetranformcheckformuvingvoin = position().z;
    rb = gameObject().getComponent<host::Rigidbody>();
    capsule = gameObject().getComponent<host::CapsuleCollider>();
    SetFLyLong(false);
    if (baycao) baycao->setActive(false);
    if (van) van->setActive(false);
    SetVan(false);
    touchtheship = false;
    allowcall = true;
    alowjupm = true;
    isplay = false;
    player = this;
    loaddatavan();
}

void Playermuving::update() {
    if (isplay) updateRun();
    else updateMenu();
}

void Playermuving::updateMenu() {
    // Out of a run nothing moves the runner along z: a hit that pushed it must not
    // leave it sliding on the frictionless ground, dead or put back on the track.
    if (rb && rb->velocity().z != 0) {
        vec3 v = rb->velocity();
        v.z = 0;
        rb->setVelocity(v);
    }
    vec3 p = position();
    if (p.y < 0.78f) {
        p.y = 0.8f;
        setPosition(p);
    }
    if (p.z < 10) {
        timeagainanimation += host::time().deltaTime();
        if (timeagainanimation >= 20) {
            playagainanimation();
            timeagainanimation = 0;
        }
    }
    const vec3 clamped{std::clamp(p.x, -3.0f, 5.0f), std::clamp(p.y, -2.0f, 4.0f), p.z};
    if (clamped != p) setPosition(clamped);
}

void Playermuving::updateRun() {
    const float scale = host::time().timeScale();
    if (scale != 0) Getscore(scale);
    transform().translate(vec3(0, 0, speedmuving * host::time().deltaTime()));

    // The clamps run in this order: the flight limits are the tightest and win.
    vec3 p = position();
    const vec3 before = p;
    p.x = std::clamp(p.x, -3.5f, 3.5f);
    p.y = std::clamp(p.y, 0.5f, 25.0f);
    if (Manageritem::van && checkdie) checkdie->transform().setPosition(p);
    if (p.y > 9) p.x = std::clamp(p.x, lanes::left, lanes::right);
    if (Manageritem::baycoin || Manageritem::baylongcoin || delayleftright || Slideraxspeed::IntheuseingItem) {
        p.x = std::clamp(p.x, lanes::left, lanes::right);
        p.y = std::clamp(p.y, -2.5f, 15.0f);
    }
    if (p != before) setPosition(p);

    if (!Manageritem::van) {
        if (downvan) downvan->setActive(false);
        if (playermodol) playermodol->transform().setPosition(vec3(p.x, p.y - 1, p.z));
    }
    // A standing runner is kept on a lane centre; each snap ends after one step.
    if (rb && rb->velocity().x == 0) startTask(backtotruposison());
}

void Playermuving::Getscore(float value) {
    const float v = value + 0.3f;
    const float d = position().z - savethetranformcheckformuvingvoin;
    // Far off the track (a teleport, a huge speed) the product leaves int's range.
    const double score = std::trunc(v * (v * (v * (d * 3))));
    UImanager::coinmuving = std::isnan(score) ? 0
                            : static_cast<int>(std::clamp(score, static_cast<double>(std::numeric_limits<int>::min()),
                                                          static_cast<double>(std::numeric_limits<int>::max())));
}

void Playermuving::setCapsule(const CapsuleShape& shape) {
    if (!capsule) return;
    capsule->setCenter(shape.center);
    capsule->setRadius(shape.radius);
    capsule->setHeight(shape.height);
}

void Playermuving::playSwipe() {
    if (Soundmanager::soundmanager) Soundmanager::soundmanager->PlaySwipe();
}
