#include "sound/Soundmanager.h"

void Soundmanager::start() { soundmanager = this; }

void Soundmanager::PlaySwipe() {
    // The "slide" player joins with the synthesized clips; until then a swipe is silent.
}
