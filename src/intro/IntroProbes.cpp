#include "intro/IntroProbes.h"

#include "intro/howtoplay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using host::Json;

namespace {

// The tutorial panel starts switched off, so its component may not have
// started yet: it is looked for in the scene as well.
howtoplay* tutorial() {
    if (howtoplay* h = howtoplay::Howtoplay.get()) return h;
    if (!host::Engine::current()) return nullptr;
    for (const auto& o : host::scene().objects())
        if (howtoplay* h = o->getComponent<howtoplay>()) return h;
    return nullptr;
}

} // namespace

void registerIntroProbes() {
    host::Probes& p = host::probes();
    p.add("tutorial.flags", [] {
        howtoplay* h = tutorial();
        if (!h) return Json();
        return Json(Json::Members{{"rightbol", Json(h->rightbol)},
                                  {"Leftbol", Json(h->Leftbol)},
                                  {"upbol", Json(h->upbol)},
                                  {"downbol", Json(h->downbol)}});
    });
    p.add("tutorial.hint", [] {
        howtoplay* h = tutorial();
        if (!h) return Json();
        const host::vec2 at = h->hintPosition();
        return Json(Json::Members{{"shown", Json(h->gameObject().activeInHierarchy())},
                                  {"pos", Json(Json::Array{Json(at.x), Json(at.y)})},
                                  {"angle", Json(h->hintAngle())},
                                  {"alpha", Json(h->hintAlpha())}});
    });
}
