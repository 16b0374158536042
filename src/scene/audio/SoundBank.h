#pragma once
// Every sound of the game, synthesized by the program: no sound files.
#include "platform/audio/AudioClip.h"

namespace scene::audio {

struct SoundBank {
    host::ClipPtr music;         ///< "backgroud": the looping track, 32 s before it repeats
    host::ClipPtr police;        ///< the siren
    host::ClipPtr slide;         ///< the swipe whoosh
    host::ClipPtr coin;          ///< the coin chime
    host::ClipPtr rung;          ///< the hit thud
    host::ClipPtr getitem;       ///< the pickup jingle
    host::ClipPtr uiclick;       ///< the button click
    host::ClipPtr playagain;     ///< the revive chime
    host::ClipPtr newhighscore;  ///< the new-best fanfare
    host::ClipPtr maxspeed;      ///< the dash whoosh
    host::ClipPtr xe;            ///< the vehicle engine
    host::ClipPtr ball;          ///< the dash ball's hum, a seamless loop
};

/// The game's clips, made at the first call and kept for the process (a scene
/// reload does not make them again).
const SoundBank& soundBank();

/// Makes every clip afresh: what the first call costs.
SoundBank synthesizeSounds();

// The parts, for the bank and for tests that listen to one sound.
host::ClipPtr makeMusic();
host::ClipPtr makeSiren();
host::ClipPtr makeSwipe();
host::ClipPtr makeCoinChime();
host::ClipPtr makeThud();
host::ClipPtr makePickupJingle();
host::ClipPtr makeClick();
host::ClipPtr makeReviveChime();
host::ClipPtr makeFanfare();
host::ClipPtr makeDashWhoosh();
host::ClipPtr makeEngine();
host::ClipPtr makeBallHum();

/// The coin chime's pitch at a player pitch of 1, Hz.
inline constexpr float kCoinHz = 1318.5f;  // E6

} // namespace scene::audio
