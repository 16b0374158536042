#pragma once
// The seam between the host's sound players and an audio device. The host
// decides what plays and keeps each player's clock; an output only turns that
// into sound. Outputs that have no device (or lost it) accept every call and
// do nothing, so the game never waits on or fails because of sound.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace host {

/// What one playing voice sounds like this frame.
struct VoiceParams {
    float gain = 1;       ///< 0..1, the player's volume with its group's and the mute applied
    float pitch = 1;      ///< playback rate, above 0
    bool loop = false;
    bool spatial = false; ///< placed in the world around the listener; otherwise heard straight on
    vec3 position{0};     ///< world position (spatial voices)
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// "openal", "wave" (a device writing a file) or "null".
    virtual std::string name() const = 0;
    /// Starts `clip` `offset` seconds in (0: its first sample). Returns a voice
    /// id, or -1 when no voice is free (the player then plays unheard).
    virtual int start(const ClipPtr& clip, const VoiceParams& p, float offset) = 0;
    /// Applies new settings to a playing voice.
    virtual void set(int voice, const VoiceParams& p) = 0;
    /// Fades the voice out and holds it where it is.
    virtual void pause(int voice) = 0;
    /// Carries on from where the voice was paused, fading in.
    virtual void resume(int voice, const VoiceParams& p) = 0;
    /// Fades the voice out and gives it back; the id is not used again by the caller.
    virtual void release(int voice) = 0;
    /// Where the listener is and how it faces.
    virtual void setListener(const vec3& position, const vec3& forward, const vec3& up) = 0;
    /// Once a frame after every voice is set: fades, device checks. `unscaledDt`
    /// is the frame's real time in seconds.
    virtual void endFrame(float unscaledDt) = 0;
};

/// An output without a device: silence, and nothing can fail.
std::unique_ptr<AudioOutput> makeNullAudioOutput();

} // namespace host
