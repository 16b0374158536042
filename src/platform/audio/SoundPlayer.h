#pragma once
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Registry.h"

namespace host {

/// Which volume setting a player follows.
enum class SoundGroup { Music, Effects };

/// Plays one clip: from the start, stop, pause and resume, with volume, pitch
/// and loop. Its clock runs on real (unscaled) time times the pitch, so a paused
/// game does not hold a sound; the game pauses what it wants paused. Disabling
/// the player or deactivating its object stops it.
class SoundPlayer : public Component {
public:
    SoundPlayer() = default;
    explicit SoundPlayer(ClipPtr c, SoundGroup g = SoundGroup::Effects) : clip(std::move(c)), group(g) {}
    SoundPlayer(const SoundPlayer& o);
    ~SoundPlayer() override;

    ClipPtr clip;
    SoundGroup group = SoundGroup::Effects;
    bool loop = false;
    bool spatial = false;       ///< heard from its object's place around the listener
    bool playOnEnable = false;  ///< starts from the beginning each time it is enabled

    float volume() const { return volume_; }
    void setVolume(float v);    ///< 0..1, clamped
    float pitch() const { return pitch_; }
    void setPitch(float p);     ///< playback rate, clamped to 0.05..4

    /// Plays the clip from its start; a play while playing restarts it. Does
    /// nothing while the player is disabled or its object inactive, or without a clip.
    void play();
    void stop();
    /// Holds the sound where it is. A stopped player is held at its start, so
    /// that a resume starts it.
    void pause();
    /// Carries on after a pause; nothing happens unless it is paused.
    void resume();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    /// Seconds into the clip.
    double time() const { return time_; }
    /// How many times it has been started from the beginning.
    int plays() const { return plays_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    enum class State { Stopped, Playing, Paused };
    void releaseVoice();

    State state_ = State::Stopped;
    double time_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    int voice_ = -1;
    int plays_ = 0;
    bool tracked_ = false;  // in the mixer's list of players that are not stopped
};

/// Marks the object the player hears from (the main camera's). Without one the
/// main camera is the listener.
class AudioListener : public Component, public Registered<AudioListener> {};

} // namespace host
