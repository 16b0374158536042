#pragma once
#include <map>
#include <string>

#include "platform/Engine.h"

/// Named effect players that play only while the stored sound setting is on.
/// Until the players and their synthesized clips join, a play only counts, by
/// the player's name, so that what the game asked for can be seen.
class Soundmanager : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Soundmanager>> soundmanager;
    static inline host::ClassValue<float> pitchsound{0.75f};  ///< pitch of the next coin chime

    /// Plays asked for while sound was on, by player name ("slide", "police", ...).
    std::map<std::string, int> played;

    void start() override;

    void PlaySwipe();        ///< "slide": lane change, jump, roll
    void PlayPoliceSound();  ///< "police": a hit
    void Getitemplay();      ///< "Getitem": a pickup
    void PlayAgain();        ///< "PlayAgian": the hoverboard breaks, a revive
    void Playruang();        ///< "rung": the camera shakes
    void PlaynewHighscore(); ///< "newhighscore": the new-best screen opens
    void PlayXe();           ///< "xe": the intro vehicle at a run start
    /// "backgroud": the music plays while sound is on.
    void PlayBackgroudSound();
    void Pause();            ///< the music and the siren hold for the pause
    void Continued();        ///< and go on after it, while sound is on
    /// A coin raises the chime's pitch; it wraps to 0.75 once it reaches 1.3.
    void PlayCoinSound();

private:
    bool soundOn() const;
    void play(const char* name);
};
