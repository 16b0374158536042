#include "platform/backends/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif

namespace backends {
namespace {

// OpenAL Soft ramps a gain change over one mixing update but cuts a stop or
// pause dead: so the gain goes to 0 first, and the stop or pause follows once
// the ramp is surely done (the change may wait an update to be picked up).
constexpr float kFadeSeconds = 0.08f;
// How often a lost device is looked for.
constexpr float kConnectionCheck = 0.5f;

class OpenAlOutput : public host::AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context, const OpenAlSettings& s, std::string name)
        : device_(device), context_(context), paced_(s.paced), name_(std::move(name)) {
        voices_.resize(static_cast<std::size_t>(s.voices));
        std::size_t made = 0;
        for (Voice& v : voices_) {
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) break;
            ++made;
        }
        voices_.resize(made);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        canCheckConnection_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    }

    ~OpenAlOutput() override {
        for (Voice& v : voices_) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string name() const override { return lost_ ? "null" : name_; }

    int start(const host::ClipPtr& clip, const host::VoiceParams& p, float offset) override {
        if (lost_ || !clip) return -1;
        const ALuint buffer = bufferFor(clip);
        if (!buffer) return -1;
        const int index = freeVoice();
        if (index < 0) return -1;
        Voice& v = voices_[static_cast<std::size_t>(index)];
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        apply(v, p);
        if (offset > 0) {
            // Mid-clip the sound is not silent: come up through the mixer's ramp.
            alSourcef(v.source, AL_SEC_OFFSET, offset);
            alSourcef(v.source, AL_GAIN, 0);
            v.state = State::FadingIn;
        } else {
            // Clips begin from silence, so the first gain is the full one.
            alSourcef(v.source, AL_GAIN, p.gain);
            v.state = State::Playing;
        }
        alSourcePlay(v.source);
        ++v.generation;
        return id(index, v);
    }

    void set(int voice, const host::VoiceParams& p) override {
        Voice* v = find(voice);
        if (!v) return;
        if (v->state == State::FadingIn) v->state = State::Playing;
        if (v->state != State::Playing) return;
        apply(*v, p);
        alSourcef(v->source, AL_GAIN, p.gain);
    }

    void pause(int voice) override {
        if (Voice* v = find(voice); v && (v->state == State::Playing || v->state == State::FadingIn))
            fadeOut(*v, State::FadingToPause);
    }

    void resume(int voice, const host::VoiceParams& p) override {
        Voice* v = find(voice);
        if (!v) return;
        if (v->state == State::Paused) {
            // From silence: the gain comes up at the next frame, through the mixer's ramp.
            apply(*v, p);
            alSourcef(v->source, AL_GAIN, 0);
            alSourcePlay(v->source);
            v->state = State::FadingIn;
        } else if (v->state == State::FadingToPause) {
            v->state = State::Playing;
            set(voice, p);
        }
    }

    void release(int voice) override {
        if (Voice* v = find(voice)) {
            if (v->state == State::Paused) stopNow(*v);
            else fadeOut(*v, State::FadingToStop);
            ++v->generation;  // the id is dead from here on
        }
    }

    void setListener(const host::vec3& at, const host::vec3& forward, const host::vec3& up) override {
        if (lost_) return;
        // OpenAL is right-handed: our +z forward is its -z.
        alListener3f(AL_POSITION, at.x, at.y, -at.z);
        const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void endFrame(float dt) override {
        if (lost_) return;
        for (Voice& v : voices_) {
            if (v.state != State::FadingToPause && v.state != State::FadingToStop) continue;
            v.fadeLeft -= dt;
            if (v.fadeLeft > 0) continue;
            if (v.state == State::FadingToPause) {
                alSourcePause(v.source);
                v.state = State::Paused;
            } else {
                stopNow(v);
            }
        }
        checkConnection(dt);
        if (paced_) pace(dt);
    }

private:
    // FadingIn: started at silence; the next set() brings the gain up.
    enum class State { Free, FadingIn, Playing, FadingToPause, Paused, FadingToStop };
    struct Voice {
        ALuint source = 0;
        State state = State::Free;
        float fadeLeft = 0;
        int generation = 0;
    };
    struct Buffer {
        host::ClipPtr clip;  // keeps the clip, so its address is never reused for another
        ALuint id = 0;
    };

    static constexpr int kIndexBits = 8;
    int id(int index, const Voice& v) const { return (v.generation & 0x3fffff) << kIndexBits | index; }
    Voice* find(int voice) {
        if (lost_ || voice < 0) return nullptr;
        const auto index = static_cast<std::size_t>(voice & ((1 << kIndexBits) - 1));
        if (index >= voices_.size()) return nullptr;
        Voice& v = voices_[index];
        return id(static_cast<int>(index), v) == voice && v.state != State::Free ? &v : nullptr;
    }

    int freeVoice() {
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            Voice& v = voices_[i];
            if (v.state == State::Free) return static_cast<int>(i);
            // A one-shot voice whose sound has ended is free too.
            if (v.state == State::Playing) {
                ALint st = 0;
                alGetSourcei(v.source, AL_SOURCE_STATE, &st);
                if (st == AL_STOPPED) {
                    ++v.generation;
                    v.state = State::Free;
                    return static_cast<int>(i);
                }
            }
        }
        // Every voice is busy: take one that is fading out anyway.
        for (std::size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].state == State::FadingToStop) {
                stopNow(voices_[i]);
                return static_cast<int>(i);
            }
        return -1;
    }

    void apply(Voice& v, const host::VoiceParams& p) {
        alSourcef(v.source, AL_PITCH, p.pitch);
        alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcei(v.source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        if (p.spatial) alSource3f(v.source, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        else alSource3f(v.source, AL_POSITION, 0, 0, 0);
        alSourcef(v.source, AL_REFERENCE_DISTANCE, 4);
    }

    void fadeOut(Voice& v, State to) {
        alSourcef(v.source, AL_GAIN, 0);
        v.state = to;
        v.fadeLeft = kFadeSeconds;
    }

    void stopNow(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.state = State::Free;
    }

    ALuint bufferFor(const host::ClipPtr& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.id;
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        buffers_[clip.get()] = Buffer{clip, b};
        return b;
    }

    void checkConnection(float dt) {
        if (!canCheckConnection_) return;
        sinceCheck_ += dt;
        if (sinceCheck_ < kConnectionCheck) return;
        sinceCheck_ = 0;
        ALCint connected = 1;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        if (connected) return;
        lost_ = true;
        host::log("sound: the audio device went away; the game plays on without sound");
    }

    // Keeps the game's clock from running ahead of the sound card's.
    void pace(float dt) {
        using clock = std::chrono::steady_clock;
        const auto now = clock::now();
        if (!pacingStarted_) {
            pacingStarted_ = true;
            realStart_ = now;
        }
        gameSeconds_ += dt;
        const double real = std::chrono::duration<double>(now - realStart_).count();
        const double ahead = gameSeconds_ - real;
        if (ahead > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        // A slow stretch is not made up for later by running fast.
        else if (ahead < -0.1) gameSeconds_ = real - 0.1;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool paced_;
    std::string name_;
    std::vector<Voice> voices_;
    std::unordered_map<const host::AudioClip*, Buffer> buffers_;
    bool canCheckConnection_ = false;
    bool lost_ = false;
    float sinceCheck_ = 0;
    bool pacingStarted_ = false;
    std::chrono::steady_clock::time_point realStart_;
    double gameSeconds_ = 0;
};

} // namespace

std::unique_ptr<host::AudioOutput> openOpenAl(const OpenAlSettings& settings, std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no audio device could be opened";
        return nullptr;
    }
    // The full name tells OpenAL Soft's file writer and stand-in apart from a sound card.
    const char* fullName = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE
                           ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                           : alcGetString(device, ALC_DEVICE_SPECIFIER);
    const std::string deviceName = fullName ? fullName : "";
    // OpenAL Soft's own stand-in device plays nothing: ours says so plainly.
    if (deviceName == "No Output") {
        alcCloseDevice(device);
        why = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "the audio device could not be set up";
        return nullptr;
    }
    const std::string name = deviceName == "Wave File Writer" ? "wave" : "openal";
    return std::make_unique<OpenAlOutput>(device, context, settings, name);
}

} // namespace backends
