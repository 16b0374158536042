/*
 * Connects the settings panel's volume sliders to the stored volumes and handles the settings key.
 * Enabling the panel binds each slider and loads its percentage; later moves, by dragging or by
 * the step buttons, arrive in `changed`, which updates the text and passes the volume to
 * `Soundmanager`.
 */
#include "sound/VolumeSliders.h"

#include <cmath>
#include <string>

#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "runner/Playermuving.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"

namespace {

void writePercent(const host::Ref<ui::Text>& text, float percent) {
    if (text) text->text = std::to_string(static_cast<int>(std::lround(percent))) + "%";
}

// A panel that is active itself but sits under a hidden parent does not count as shown.
bool shown(const host::Ref<host::GameObject>& o) { return o && o->activeInHierarchy(); }

} // namespace

void VolumeSliders::onEnable() {
    managerdata* profile = managerdata::manager.get();
    if (!profile) return;
    // The callbacks are bound before `setValue`, so loading can trigger `changed`; this flag keeps
    // it from storing the values again.
    loading_ = true;
    for (host::SoundGroup g : {host::SoundGroup::Music, host::SoundGroup::Effects}) {
        ui::Slider* s = sliderOf(g);
        if (!s) continue;
        s->onValueChanged = ui::Binding<float>(*this, g == host::SoundGroup::Music ? &VolumeSliders::musicChanged : &VolumeSliders::effectsChanged);
        const int stored = g == host::SoundGroup::Music ? profile->GetVolumeMusic() : profile->GetVolumeEffects();
        s->setValue(static_cast<float>(stored));
        writePercent(g == host::SoundGroup::Music ? musictext : effectstext, s->value());
    }
    loading_ = false;
}

void VolumeSliders::step(host::SoundGroup group, int steps) {
    // Only the slider is moved; storing follows from its change callback. One step down from 80
    // asks for 70.
    if (ui::Slider* s = sliderOf(group)) s->setValue(s->value() + static_cast<float>(steps * kStep));
}

ui::Slider* VolumeSliders::sliderOf(host::SoundGroup group) const {
    return group == host::SoundGroup::Music ? music.get() : effects.get();
}

void VolumeSliders::changed(host::SoundGroup group, float percent) {
    writePercent(group == host::SoundGroup::Music ? musictext : effectstext, percent);
    if (loading_) return;
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->SetVolume(group, percent / 100);
}

void SettingsKey::update() {
    if (!host::input().pressed(host::Key::Settings)) return;
    UImanager* flow = UImanager::uimanager.get();
    if (!flow) return;
    // Checked first, so that the key closes open settings even while the pause panel or main menu
    // is still showing behind them.
    if (shown(flow->showsetting)) {
        flow->closeonthesetting();
        return;
    }
    inthepanelpause* pause = inthepanelpause::pauses.get();
    if (pause && shown(pause->panelpause)) {
        pause->OnenMenuSetting();
    } else if (!Playermuving::isplay && shown(flow->panelmain) && !shown(flow->paneloading) && !shown(flow->showbuyvaninthemain)) {
        flow->cliconthesetting();
    }
}
