#pragma once
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

/// The settings panel's music and effects volumes, in percent: each time the
/// panel shows, the sliders show what is stored; what the player sets is
/// heard at once and stored.
class VolumeSliders : public host::Component {
public:
    static constexpr int kStep = 10;  ///< percent per press of a minus or plus button

    host::Ref<ui::Slider> music, effects;        ///< 0..100, whole numbers
    host::Ref<ui::Text> musictext, effectstext;  ///< "80%"

    void onEnable() override;
    /// A minus or plus button: one step down or up.
    void step(host::SoundGroup group, int steps);
    void musicDown() { step(host::SoundGroup::Music, -1); }
    void musicUp() { step(host::SoundGroup::Music, 1); }
    void effectsDown() { step(host::SoundGroup::Effects, -1); }
    void effectsUp() { step(host::SoundGroup::Effects, 1); }

private:
    ui::Slider* sliderOf(host::SoundGroup group) const;
    void changed(host::SoundGroup group, float percent);
    void musicChanged(float percent) { changed(host::SoundGroup::Music, percent); }
    void effectsChanged(float percent) { changed(host::SoundGroup::Effects, percent); }
    bool loading_ = false;  // showing the stored values is not a change to store
};

/// F2 opens the settings on the main menu or the pause panel, and closes them.
class SettingsKey : public host::Component {
public:
    void update() override;
};
