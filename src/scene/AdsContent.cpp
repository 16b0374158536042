/*
 * Puts two advertising components on scene objects of their own, then registers the advertising
 * probes.
 */
#include "scene/AdsContent.h"

#include "ads/AdProbes.h"
#include "ads/Ads.h"
#include "ads/initadmod.h"
#include "platform/Scene.h"

namespace scene {

void buildAdverts(host::Scene& s) {
    s.createObject("Ads").addComponent<Ads>();
    s.createObject("initadmod").addComponent<initadmod>().ShowFullOndie = 3;
    registerAdProbes();
}

} // namespace scene
