#include "sound/Soundmanager.h"

#include "runstate/managerdata.h"

void Soundmanager::start() { soundmanager = this; }

bool Soundmanager::soundOn() const {
    managerdata* profile = managerdata::manager.get();
    return profile && profile->getsetting() == 1;
}

void Soundmanager::play(const char* name) {
    if (soundOn()) ++played[name];
}

void Soundmanager::PlaySwipe() { play("slide"); }
void Soundmanager::PlayPoliceSound() { play("police"); }
void Soundmanager::Getitemplay() { play("Getitem"); }
void Soundmanager::PlayAgain() { play("PlayAgian"); }
void Soundmanager::Playruang() { play("rung"); }

void Soundmanager::PlaynewHighscore() { play("newhighscore"); }
void Soundmanager::PlayXe() { play("xe"); }
void Soundmanager::PlayBackgroudSound() { play("backgroud"); }
void Soundmanager::Pause() {}
void Soundmanager::Continued() { play("backgroud"); }

void Soundmanager::PlayCoinSound() {
    if (!soundOn()) return;
    pitchsound += 0.01f;
    if (pitchsound >= 1.3f) pitchsound = 0.75f;
}
