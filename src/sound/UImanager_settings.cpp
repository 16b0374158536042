// The settings panel's side of the game flow: the sound toggle and its label.
#include "flow/UImanager.h"
#include "flow/inthepanelpause.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"

namespace {

int storedSetting() {
    managerdata* profile = managerdata::manager.get();
    return profile ? profile->getsetting() : 1;
}

// Any stored value but 0 and 1 leaves the label as it was.
void writeSoundLabel(const UImanager::Object& mark, const UImanager::Label& text) {
    const int setting = storedSetting();
    if (setting != 0 && setting != 1) return;
    if (mark) mark->setActive(setting == 0);
    if (text) text->text = setting == 0 ? "Sound OFF" : "Sound On";
}

} // namespace

void UImanager::cliconthesetting() {
    host::services().adverts().showInterstitial();
    writeSoundLabel(notshowsound, showsown);
    if (showsetting) showsetting->setActive(true);
}

void UImanager::closeonthesetting() {
    if (showsetting) showsetting->setActive(false);
    if (inthepanelpause::ispause)
        if (inthepanelpause* p = inthepanelpause::pauses.get()) p->closemenuseting();
}

void UImanager::changesound() {
    managerdata* profile = managerdata::manager.get();
    if (!profile) return;
    const int setting = profile->getsetting();
    if (setting == 0 || setting == 1) profile->savesetting(1 - setting);
    writeSoundLabel(notshowsound, showsown);
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) {
        sound->PlayBackgroudSound();
        // Off means silent now, not after the siren or a whoosh has run out.
        if (profile->getsetting() == 0) sound->stopEffects();
    }
}

void UImanager::LoadDataSound() { writeSoundLabel(notshowsound, showsown); }
