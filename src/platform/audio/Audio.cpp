/*
 * Keeps the clocks of the sound players and passes their settings to a replaceable output. Players
 * are listed once when tracked and dropped by the frame update after they stop. The clock runs
 * whether or not a player has a voice, so sounds end on time even when unheard.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace host {

namespace {

class NullAudioOutput : public AudioOutput {
public:
    std::string name() const override { return "null"; }
    int start(const ClipPtr&, const VoiceParams&, float) override { return -1; }
    void set(int, const VoiceParams&) override {}
    void pause(int) override {}
    void resume(int, const VoiceParams&) override {}
    void release(int) override {}
    void setListener(const vec3&, const vec3&, const vec3&) override {}
    void endFrame(float) override {}
};

} // namespace

std::unique_ptr<AudioOutput> makeNullAudioOutput() { return std::make_unique<NullAudioOutput>(); }

Audio::Audio() : output_(makeNullAudioOutput()) {}

Audio::~Audio() {
    // Players can outlive the mixer, so they must not keep a voice id or still count as listed.
    for (const Ref<SoundPlayer>& r : live_)
        if (SoundPlayer* p = r.get()) {
            p->voice_ = -1;
            p->tracked_ = false;
        }
}

void Audio::setOutput(std::unique_ptr<AudioOutput> out) {
    // The old output's voices go with it.
    for (const Ref<SoundPlayer>& r : live_)
        if (SoundPlayer* p = r.get()) p->voice_ = -1;
    // The output is never left null, which lets the other methods use it without a check.
    output_ = out ? std::move(out) : makeNullAudioOutput();
}

void Audio::setVolume(SoundGroup g, float v) { volumes_[static_cast<int>(g)] = std::clamp(v, 0.0f, 1.0f); }

std::vector<std::string> Audio::playing() const {
    std::vector<std::string> names;
    for (const Ref<SoundPlayer>& r : live_)
        if (SoundPlayer* p = r.get(); p && p->isPlaying()) names.push_back(p->gameObject().name);
    // Removal in update() reorders the list, so sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

VoiceParams Audio::params(const SoundPlayer& p) const {
    VoiceParams v;
    v.gain = muted_ ? 0 : p.volume_ * volume(p.group);
    v.pitch = p.pitch_;
    v.loop = p.loop;
    v.spatial = p.spatial;
    if (p.spatial) v.position = p.transform().position();
    return v;
}

void Audio::track(SoundPlayer& p) {
    // A second entry for the same player would advance its clock twice a frame.
    if (p.tracked_) return;
    p.tracked_ = true;
    live_.emplace_back(&p);
}

void Audio::update(float unscaledDt) {
    for (std::size_t i = 0; i < live_.size();) {
        SoundPlayer* p = live_[i].get();
        if (!p || p->state_ == SoundPlayer::State::Stopped) {
            if (p) p->tracked_ = false;
            // The last entry fills the gap and `i` stays put, so the moved entry is looked at
            // next.
            live_[i] = live_.back();
            live_.pop_back();
            continue;
        }
        if (p->state_ == SoundPlayer::State::Playing) {
            // Pitch scales the clock: at pitch 2, a 3 s clip ends after 1.5 s.
            p->time_ += static_cast<double>(unscaledDt) * p->pitch_;
            const double length = p->clip->seconds();
            if (p->time_ >= length) {
                if (!p->loop) {
                    p->stop();
                    continue;  // taken off the list on the next pass of this loop
                }
                // Keeps the overshoot, so a 2 s loop that reaches 2.1 goes on from 0.1.
                p->time_ = std::fmod(p->time_, length);
            }
            if (p->voice_ >= 0) output_->set(p->voice_, params(*p));
        }
        ++i;
    }

    // The player hears from the listener's object, or from the main camera.
    Transform* ear = nullptr;
    for (AudioListener* l : Registered<AudioListener>::all())
        if (l->isActiveAndEnabled()) {
            ear = &l->transform();
            break;
        }
    if (!ear)
        if (Camera* cam = Camera::main()) ear = &cam->transform();
    // With neither a listener nor a camera, the output is sent no new listener pose this frame.
    if (ear) output_->setListener(ear->position(), ear->rotation() * kForward, ear->rotation() * kUp);
    output_->endFrame(unscaledDt);
}

} // namespace host
