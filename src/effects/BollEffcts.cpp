#include "effects/BollEffcts.h"

#include "platform/GameObject.h"
#include "platform/audio/SoundPlayer.h"
#include "runstate/managerdata.h"

void BollEffcts::onCreate() { rest_ = transform().localScale(); }

void BollEffcts::start() {
    instance = this;
    issow = true;
    speed = 3;
    startTask(stop(false));
}

void BollEffcts::onEnable() {
    managerdata* profile = managerdata::manager.get();
    if (host::SoundPlayer* hum = gameObject().getComponent<host::SoundPlayer>())
        hum->setEnabled(profile && profile->getsetting() == 1);
}

void BollEffcts::update() {
    host::Transform& t = transform();
    if (issow) t.setLocalScale(t.localScale() + host::vec3(speed * host::time().deltaTime()));
    t.rotate({6, 5, 4});  // a fixed turn per frame
    if (host::SoundPlayer* hum = gameObject().getComponent<host::SoundPlayer>()) {
        // The sound may be switched while the ball is up (the pause's settings).
        managerdata* profile = managerdata::manager.get();
        const bool on = profile && profile->getsetting() == 1;
        if (hum->enabled() != on) hum->setEnabled(on);
        const bool still = host::time().timeScale() == 0;
        if (still && hum->isPlaying()) hum->pause();
        else if (!still && hum->isPaused()) hum->resume();
    }
}

// A second open does not stretch the first one's time: whichever stop task
// ends first ends the growth.
void BollEffcts::Open() {
    issow = true;
    speed = 3;
    startTask(stop(false));
}

void BollEffcts::Close() {
    issow = true;
    speed = -3;
    startTask(stop(true));
}

void BollEffcts::Hide() {
    issow = false;
    transform().setLocalScale(rest_);
    gameObject().setActive(false);
}

host::Task BollEffcts::stop(bool hide) {
    co_await host::wait::seconds(kGrowSeconds);
    issow = false;
    if (hide) gameObject().setActive(false);
}
