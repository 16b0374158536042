#include "boost/Slideraxspeed.h"

#include <algorithm>

#include "runner/Playermuving.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"

namespace {
constexpr double kChimeSeconds = 0.5;  // an emitter is taken back after this long
}

void Slideraxspeed::start() {
    IntheuseingItem = false;
    instance = this;
    if (!coin) return;
    Playermuving* runner = Playermuving::player.get();
    host::GameObject& parent = runner ? runner->gameObject() : gameObject();
    for (int i = 0; i < kEmitters; ++i) {
        host::GameObject& e = host::scene().instantiate(coin, parent.transform().position(), parent.transform().rotation(), &parent);
        HidecoininGame.emplace_back(&e);
    }
}

void Slideraxspeed::Getvalue() {
    if (fill < 1 && !IntheuseingItem) fill = std::min(1.0f, fill + 0.005f);
    startTask(playCoinSound(value));
    value = (value + 1) % kEmitters;
}

host::Task Slideraxspeed::playCoinSound(int emitter) {
    managerdata* profile = managerdata::manager.get();
    if (!profile || profile->getsetting() != 1) co_return;
    if (emitter >= static_cast<int>(HidecoininGame.size())) co_return;
    host::GameObject* e = HidecoininGame[static_cast<std::size_t>(emitter)].get();
    if (!e) co_return;
    e->setActive(true);
    host::SoundPlayer* player = e->getComponent<host::SoundPlayer>();
    if (player) {
        player->setPitch(Soundmanager::pitchsound);
        player->play();
    }
    co_await host::wait::seconds(kChimeSeconds);
    if (!HidecoininGame[static_cast<std::size_t>(emitter)]) co_return;
    e->setActive(false);
    if (player) player->stop();
}
