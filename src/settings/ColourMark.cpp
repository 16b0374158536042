/*
 * Shows or hides the pattern to match the shared flag, touching the renderer only on a change.
 */
#include "settings/ColourMark.h"

#include "settings/GameSettings.h"

void ColourMark::onEnable() { show(GameSettings::colourMarksShown); }

void ColourMark::show(bool on) {
    if (host::MeshRenderer* m = mark.get(); m && m->enabled() != on) m->setEnabled(on);
}
