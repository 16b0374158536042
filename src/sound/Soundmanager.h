#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/SoundPlayer.h"

/// The game's music and effects: sound players on named children of this
/// object, played on request from the rest of the game while the stored sound
/// setting ("setting", 1 = on) is on. Coins only raise `pitchsound` here; the
/// max-speed meter's emitters play the chime at that pitch.
class Soundmanager : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Soundmanager>> soundmanager;
    static inline host::ClassValue<host::Ref<host::GameObject>> xe;  ///< the vehicle sound ("xe")
    static inline host::ClassValue<float> pitchsound{0.75f};         ///< pitch of the next coin chime; never reset between runs

    // The sound objects, found by child name on start.
    host::Ref<host::GameObject> backgrod;      ///< "backgroud": the music
    host::Ref<host::GameObject> police;        ///< "police": the siren
    host::Ref<host::GameObject> slide;         ///< "slide": lane change, jump, roll
    host::Ref<host::GameObject> coin;          ///< "coin": the coin chime
    host::Ref<host::GameObject> rung;          ///< "rung": the camera shakes
    host::Ref<host::GameObject> Getitem;       ///< "Getitem": a pickup
    host::Ref<host::GameObject> UIclick;       ///< "Uiclick": a button
    host::Ref<host::GameObject> PlayAgian;     ///< "PlayAgian": a revive, the hoverboard breaks
    host::Ref<host::GameObject> newhighscore;  ///< "newhighscore": a new best score
    host::Ref<host::GameObject> itemmax;       ///< "maxspeed": a dash starts

    /// Finds the children and pauses the music: it plays from the end of loading.
    void start() override;

    // Each plays its sound from the start while sound is on; otherwise nothing.
    void PlaynewHighscore();
    void PlayXe();
    void PlayItemMax();
    void PlayAgain();
    void OpenSoundClic();
    void PlayPoliceSound();
    void PlaySwipe();
    void Playruang();
    void Getitemplay();

    /// Sound on: the music plays (carrying on where it was); off: it pauses.
    void PlayBackgroudSound();
    /// Sound on: the music plays; otherwise nothing.
    void Continued();
    /// Pauses the music and the siren, whatever the setting.
    void Pause();
    /// Sound on: the next chime is 0.01 higher, back to 0.75 once it reaches 1.3
    /// (the 56th coin); otherwise nothing.
    void PlayCoinSound();
    /// Plays the coin sound whatever the setting.
    void PlayOnCoin();

    /// Stops every effect playing now; the music is left to the setting's toggle.
    void stopEffects();

    /// Gives the mixer the stored music and effects volumes.
    void LoadVolumes();
    /// Sets a volume (0..1) in the mixer and stores it in percent.
    void SetVolume(host::SoundGroup group, float volume);

    /// The music's state for the probes: "playing", "paused" or "stopped".
    const char* musicState() const;

private:
    bool soundOn() const;
    void play(const host::Ref<host::GameObject>& sound);
    void playMusic();
};
