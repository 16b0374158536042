#include "scene/IntroContent.h"

#include "intro/IntroProbes.h"

namespace scene {

void buildIntro(host::Scene& /*s*/) { registerIntroProbes(); }

} // namespace scene
