/*
 * Turns a constant table into one root object with a child player per row, taking the clip from
 * the shared bank and the loop flag and volume from the row. The manager is added to the root
 * after the children, so they already exist when it arrives.
 */
#include "scene/SoundContent.h"

#include "platform/Scene.h"
#include "platform/audio/SoundPlayer.h"
#include "scene/audio/SoundBank.h"
#include "sound/SoundProbes.h"
#include "sound/Soundmanager.h"

namespace scene {
namespace {

// The clip is a pointer to a bank member, not a clip, so the table needs no bank until addSound
// reads through it.
struct Player {
    const char* child;
    host::ClipPtr audio::SoundBank::*clip;
    float volume;
    bool loop;
};

// Levels are set against the music, which sits under everything.
const Player kPlayers[] = {
    {"backgroud", &audio::SoundBank::music, 0.55f, true},
    {"police", &audio::SoundBank::police, 0.5f, false},
    {"slide", &audio::SoundBank::slide, 0.7f, false},
    {"coin", &audio::SoundBank::coin, 0.6f, false},
    {"rung", &audio::SoundBank::rung, 0.9f, false},
    {"Getitem", &audio::SoundBank::getitem, 0.8f, false},
    {"Uiclick", &audio::SoundBank::uiclick, 0.7f, false},
    {"PlayAgian", &audio::SoundBank::playagain, 0.8f, false},
    {"newhighscore", &audio::SoundBank::newhighscore, 0.8f, false},
    {"maxspeed", &audio::SoundBank::maxspeed, 0.8f, false},
    {"xe", &audio::SoundBank::xe, 0.6f, false},
};

} // namespace

void addSound(host::Scene& s) {
    const audio::SoundBank& bank = audio::soundBank();
    host::GameObject& root = s.createObject("Soundmanager");
    for (const Player& p : kPlayers) {
        host::GameObject& o = s.createObject(p.child, &root);
        // The loop flag also picks the group: "backgroud", the one looping row, goes to Music, the
        // rest to Effects.
        auto& player = o.addComponent<host::SoundPlayer>(bank.*p.clip, p.loop ? host::SoundGroup::Music : host::SoundGroup::Effects);
        player.loop = p.loop;
        player.setVolume(p.volume);
    }
    root.addComponent<Soundmanager>();

    // With no tagged camera yet, no listener is added.
    if (host::GameObject* cam = s.findWithTag("MainCamera")) cam->addComponent<host::AudioListener>();

    registerSoundProbes();
}

} // namespace scene
