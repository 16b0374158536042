#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundPlayer.h"

namespace host {

/// The engine's mixer: the audio output, the music and effects volumes, the
/// mute, and the players that are playing or paused. Each frame it runs their
/// clocks and hands their settings to the output (frame step 7).
class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Replaces the output (a null output by default). Players keep playing;
    /// what they play is heard from the next play on.
    void setOutput(std::unique_ptr<AudioOutput> out);
    AudioOutput& output() { return *output_; }
    /// The output's name: "openal", "wave" or "null".
    std::string backend() const { return output_->name(); }

    /// 0..1, clamped; applies at once to what plays.
    float volume(SoundGroup g) const { return volumes_[static_cast<int>(g)]; }
    void setVolume(SoundGroup g, float v);
    /// Silences everything for this session without changing any player.
    bool muted() const { return muted_; }
    void setMuted(bool m) { muted_ = m; }

    /// Names of the objects whose players are playing now, sorted.
    std::vector<std::string> playing() const;

    /// Frame step 7: advances the clocks of the players that play by
    /// `unscaledDt` seconds, ends the ones that ran out and updates the output.
    void update(float unscaledDt);

private:
    friend class SoundPlayer;
    VoiceParams params(const SoundPlayer& p) const;
    void track(SoundPlayer& p);

    std::unique_ptr<AudioOutput> output_;
    float volumes_[2] = {1, 1};
    bool muted_ = false;
    std::vector<Ref<SoundPlayer>> live_;  // playing or paused
};

} // namespace host
