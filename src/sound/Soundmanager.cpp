/*
 * Plays, pauses and stops the game's sounds through players found on child objects. `start`
 * publishes the instance, looks up the children and loads the volumes, so it must run before the
 * other methods have anything to play. Most effects pass through `play`, which checks the stored
 * setting first; the music has its own path that resumes instead of restarting.
 */
#include "sound/Soundmanager.h"

#include <algorithm>
#include <cmath>

#include "runstate/managerdata.h"

namespace {

// Gives null both for an unset object and for one without a player, so a missing sound is silently
// skipped by the callers.
host::SoundPlayer* playerOf(const host::Ref<host::GameObject>& o) {
    return o ? o->getComponent<host::SoundPlayer>() : nullptr;
}

// Looks at direct children only and returns the first whose name matches exactly, or null.
host::Ref<host::GameObject> childNamed(host::Transform& parent, const char* name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        if (host::GameObject& c = parent.child(i).gameObject(); c.name == name) return &c;
    return nullptr;
}

} // namespace

void Soundmanager::start() {
    soundmanager = this;
    host::Transform& t = transform();
    backgrod = childNamed(t, "backgroud");
    police = childNamed(t, "police");
    slide = childNamed(t, "slide");
    coin = childNamed(t, "coin");
    rung = childNamed(t, "rung");
    Getitem = childNamed(t, "Getitem");
    UIclick = childNamed(t, "Uiclick");
    PlayAgian = childNamed(t, "PlayAgian");
    newhighscore = childNamed(t, "newhighscore");
    itemmax = childNamed(t, "maxspeed");
    xe = childNamed(t, "xe");
    if (host::SoundPlayer* music = playerOf(backgrod)) music->pause();
    LoadVolumes();
}

// Stored volumes are percentages and the mixer takes fractions, so 80 becomes 0.8. Without a
// profile the mixer keeps its current volumes.
void Soundmanager::LoadVolumes() {
    managerdata* profile = managerdata::manager.get();
    if (!profile) return;
    host::audio().setVolume(host::SoundGroup::Music, static_cast<float>(profile->GetVolumeMusic()) / 100);
    host::audio().setVolume(host::SoundGroup::Effects, static_cast<float>(profile->GetVolumeEffects()) / 100);
}

void Soundmanager::SetVolume(host::SoundGroup group, float volume) {
    // Clamped and rounded to a whole percent, and the mixer gets that same rounded value: 0.456 is
    // stored as 46 and heard as 0.46, just as `LoadVolumes` would restore it.
    const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100));
    if (managerdata* profile = managerdata::manager.get()) {
        if (group == host::SoundGroup::Music) profile->SaveVolumeMusic(percent);
        else profile->SaveVolumeEffects(percent);
    }
    host::audio().setVolume(group, static_cast<float>(percent) / 100);
}

// Without a profile the sound counts as off, and so does any stored value other than 1.
bool Soundmanager::soundOn() const {
    managerdata* profile = managerdata::manager.get();
    return profile && profile->getsetting() == 1;
}

void Soundmanager::play(const host::Ref<host::GameObject>& sound) {
    if (!soundOn()) return;
    if (host::SoundPlayer* p = playerOf(sound)) p->play();
}

void Soundmanager::PlaynewHighscore() { play(newhighscore); }
void Soundmanager::PlayXe() { play(xe); }
void Soundmanager::PlayItemMax() { play(itemmax); }
void Soundmanager::PlayAgain() { play(PlayAgian); }
void Soundmanager::OpenSoundClic() { play(UIclick); }
void Soundmanager::PlayPoliceSound() { play(police); }
void Soundmanager::PlaySwipe() { play(slide); }
void Soundmanager::Playruang() { play(rung); }
void Soundmanager::Getitemplay() { play(Getitem); }

// A paused track carries on and a playing one keeps going: asking for the
// music never starts it over.
void Soundmanager::playMusic() {
    host::SoundPlayer* music = playerOf(backgrod);
    if (!music) return;
    if (music->isPaused()) music->resume();
    else if (!music->isPlaying()) music->play();
}

void Soundmanager::PlayBackgroudSound() {
    if (soundOn()) {
        playMusic();
    } else if (host::SoundPlayer* music = playerOf(backgrod)) {
        music->pause();
    }
}

void Soundmanager::Continued() {
    if (soundOn()) playMusic();
}

void Soundmanager::Pause() {
    if (host::SoundPlayer* music = playerOf(backgrod)) music->pause();
    if (host::SoundPlayer* siren = playerOf(police)) siren->pause();
}

void Soundmanager::PlayCoinSound() {
    if (!soundOn()) return;
    pitchsound += 0.01f;
    // The step that reaches the limit wraps at once, so the pitch kept for the next chime stays
    // below 1.3.
    if (pitchsound >= 1.3f) pitchsound = 0.75f;
}

void Soundmanager::PlayOnCoin() {
    if (host::SoundPlayer* p = playerOf(coin)) p->play();
}

void Soundmanager::stopEffects() {
    // The list holds pointers to avoid copying the references. A new effect must be added here
    // too, or it will play on after sound is turned off.
    for (const host::Ref<host::GameObject>* o :
         {&police, &slide, &coin, &rung, &Getitem, &UIclick, &PlayAgian, &newhighscore, &itemmax, &xe.value()})
        if (host::SoundPlayer* p = playerOf(*o)) p->stop();
}

const char* Soundmanager::musicState() const {
    host::SoundPlayer* music = playerOf(backgrod);
    if (music && music->isPlaying()) return "playing";
    if (music && music->isPaused()) return "paused";
    return "stopped";
}
