/*
 * Moves a player between stopped, playing and paused, and keeps at most one mixer voice behind it.
 * play and pause hand the player to Audio for tracking; resume relies on the earlier pause having
 * done so. voice_ holds the handle, with -1 for none, and play, stop and the destructor let go of
 * it through releaseVoice.
 */
#include "platform/audio/SoundPlayer.h"

#include <algorithm>

#include "platform/Engine.h"

namespace host {

// Copies settings only: the state, clock, play count and voice start at their defaults, so two
// players do not release the same voice.
SoundPlayer::SoundPlayer(const SoundPlayer& o)
    : Component(o), clip(o.clip), group(o.group), loop(o.loop), spatial(o.spatial), playOnEnable(o.playOnEnable),
      volume_(o.volume_), pitch_(o.pitch_) {}

SoundPlayer::~SoundPlayer() { releaseVoice(); }

void SoundPlayer::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
void SoundPlayer::setPitch(float p) { pitch_ = std::clamp(p, 0.05f, 4.0f); }

void SoundPlayer::play() {
    if (!clip || clip->samples.empty() || !isActiveAndEnabled() || !Engine::current()) return;
    Audio& audio = engine().audio();
    // A restart takes a fresh voice: the old one fades out on its own instead
    // of jumping back to the start mid-wave.
    releaseVoice();
    state_ = State::Playing;
    time_ = 0;
    ++plays_;
    voice_ = audio.output().start(clip, audio.params(*this), 0);
    audio.track(*this);
}

void SoundPlayer::stop() {
    releaseVoice();
    state_ = State::Stopped;
    time_ = 0;
}

void SoundPlayer::pause() {
    if (state_ == State::Paused || !clip || !Engine::current()) return;
    const bool wasPlaying = state_ == State::Playing;
    state_ = State::Paused;
    if (!wasPlaying) time_ = 0;
    if (voice_ >= 0) engine().audio().output().pause(voice_);
    engine().audio().track(*this);
}

void SoundPlayer::resume() {
    if (state_ != State::Paused || !isActiveAndEnabled()) return;
    state_ = State::Playing;
    Audio& audio = engine().audio();
    // Pausing a stopped player leaves no voice to resume, so one is started here at time_.
    if (voice_ >= 0) audio.output().resume(voice_, audio.params(*this));
    else voice_ = audio.output().start(clip, audio.params(*this), static_cast<float>(time_));
}

void SoundPlayer::onEnable() {
    if (playOnEnable) play();
}

void SoundPlayer::onDisable() { stop(); }
void SoundPlayer::onDestroy() { stop(); }

void SoundPlayer::releaseVoice() {
    // A player may outlive the engine, in which case only the handle is cleared.
    if (voice_ >= 0 && Engine::current()) engine().audio().output().release(voice_);
    voice_ = -1;
}

} // namespace host
