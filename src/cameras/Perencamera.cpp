#include "cameras/Perencamera.h"

#include <algorithm>
#include <cmath>

#include "cameras/Camerafolow.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "intro/mapitro.h"
#include "runner/Playermuving.h"
#include "settings/GameSettings.h"
#include "runstate/Manageritem.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;

namespace {
float damp(float from, float to, float rate) {
    return from + (to - from) * std::clamp(rate * host::time().deltaTime(), 0.0f, 1.0f);
}
} // namespace

void Perencamera::start() {
    managerscen = this;
    amin = gameObject().getComponent<host::Animator>();
    alow = true;
    isfolowwenstartnew = false;
    distance = 5;
    shownDistance_ = distance;
    isfolowsoll = true;
    heightDamping2 = 3;
}

void Perencamera::lateUpdate() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner || !Playermuving::isplay || !target || !isfolowwenstartnew) return;
    if (!Manageritem::baycoin && !Manageritem::baylongcoin) {
        const float y = runner->position().y;
        if (y > highY) height = 2;
        else if (y >= roofY) height = 3;
    }
    const vec3 goal = target->transform().drawnPosition();
    const vec3 own = transform().position();
    const float y = damp(own.y, goal.y + height, heightDamping);
    const float x = damp(own.x, goal.x + height1, heightDamping1);
    float z = goal.z + height2;
    if (isfolowsoll) {
        z = damp(own.z, z, heightDamping2);
    } else {
        // What the soft follow still lagged when the ease-in ended fades out
        // instead of showing as a jump of the view.
        handover_ = damp(handover_, 0, heightDamping2);
        // The swing changes the distance in steps on its own clock, one frame
        // or two apart: the point takes them at the swing's pace rather than
        // as a shake. A change bigger than a unit is a new place, taken at once.
        const float change = distance - shownDistance_;
        const float most = swingPace * host::time().deltaTime();
        shownDistance_ = std::abs(change) > 1 ? distance : shownDistance_ + std::clamp(change, -most, most);
        z = goal.z - shownDistance_ + handover_;
    }
    transform().setPosition(vec3(x, y, z));
}

void Perencamera::playallgame() {
    if (!alow) return;
    height = 3;
    amin = gameObject().getComponent<host::Animator>();
    if (Playermuving* runner = Playermuving::player.get()) runner->intheplaysceenmain();
    if (emty* chaser = emty::emtyplayer.get()) chaser->startTask(chaser->animationrunplay());
    startTask(delaydisball());
    startTask(checkstart());
    alow = false;
}

host::Task Perencamera::checkstart() {
    isfolowwenstartnew = true;
    co_return;
}

host::Task Perencamera::delaydisball() {
    // The first run of a profile is the slowed tutorial.
    host::time().setTimeScale(host::store().hasKey("hd") ? 0.8f : 0.6f);
    startTask(folowTaget());
    UImanager::coinforuplv = 2000;
    co_await wait::seconds(1.5);
    // From now on only the follow moves the camera point.
    if (amin) amin->setEnabled(false);
    alow = true;
    co_await wait::seconds(3);
}

host::Task Perencamera::folowTaget() {
    Playermuving* runner = Playermuving::player.get();
    if (!runner) co_return;
    if (runner->position().z < 10) {
        // Ease-in from the start of the track: the z-follow stiffens until it is exact.
        int step = 0;
        co_await wait::seconds(0.002);
        while (true) {
            if (Playermuving::speedmuving <= 15) Playermuving::speedmuving += 1;
            if (heightDamping2 <= 25) {
                heightDamping2 += 1;
                if (heightDamping2 == 20) {
                    isfolowsoll = false;
                    shownDistance_ = distance;
                    if (target) handover_ = transform().position().z - (target->transform().drawnPosition().z - distance);
                    heightDamping2 = 20;
                    co_return;
                }
            }
            if (++step >= 100) co_return;
            co_await wait::seconds(0.002);
        }
    }
    // A restart down the track: swing from in front of the runner to behind it
    // (with reduced motion, begin behind it and turn there gently).
    if (GameSettings::on(GameSettings::Setting::ReducedMotion)) {
        Camerafolow::speed = 5;
        distance = 5;
        height1 = 0;
        co_await wait::seconds(1.5);
        Camerafolow::speed = 1.5f;
        co_return;
    }
    Camerafolow::speed = 100;
    distance = -5;
    height1 = 3;
    co_await wait::seconds(0.5);
    int step = 0;
    co_await wait::seconds(0.02);
    while (true) {
        distance += 0.4f;
        height1 -= 0.12f;
        if (++step >= 25) break;
        co_await wait::seconds(0.02);
    }
    // Exact end values, whatever the steps summed to.
    Camerafolow::speed = 5;
    distance = 5;
    height1 = 0;
    co_await wait::seconds(1);
    Camerafolow::speed = 1.5f;
}

host::Task Perencamera::delay() {
    co_await wait::seconds(2);
    heightDamping = 5;
}

host::Task Perencamera::delayfolowcameradie() { co_await wait::seconds(1); }

void Perencamera::ShowEffcts(bool value) {
    if (EffctsFly) EffctsFly->setActive(value);
}

void Perencamera::locktheagain() {
    if (amin) amin->setBool(anim::again, false);
}

void Perencamera::HidemapItro() {
    if (mapitro* intro = mapitro::instance.get()) intro->HidemapItro();
}

void Perencamera::OpenUIAnimation() {
    if (UImanager* ui = UImanager::uimanager.get())
        if (auto* anim = ui->gameObject().getComponent<host::Animator>()) anim->setEnabled(true);
}
