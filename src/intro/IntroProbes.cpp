/*
 * Publishes the state of the tutorial and intro as named JSON getters. Registration stores only
 * lambdas; each looks its object up again when it is read, so probes can be registered before the
 * scene exists and hold no pointer to it.
 */
#include "intro/IntroProbes.h"

#include "intro/ManagernewSceen.h"
#include "intro/howtoplay.h"
#include "intro/openitrotxt.h"
#include "platform/physics/Physics.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using host::Json;

namespace {

// The tutorial panel starts switched off, so its component may not have
// started yet: it is looked for in the scene as well.
template <class C> C* inScene() {
    // host::scene() is asked only when an engine is current; without one the probe reads null.
    if (!host::Engine::current()) return nullptr;
    for (const auto& o : host::scene().objects())
        if (C* c = o->getComponent<C>()) return c;
    return nullptr;
}

// The static reference is set in howtoplay::start(), so the scene search covers the time before
// that.
howtoplay* tutorial() {
    if (howtoplay* h = howtoplay::Howtoplay.get()) return h;
    return inScene<howtoplay>();
}

// A prop of the intro: where it is and whether it shows.
Json prop(const host::Ref<host::GameObject>& o) {
    if (!o) return Json();
    // "body" tells whether the object has a Rigidbody; for the wheel, accident() adds one if there
    // is none, at the moment it comes off.
    return Json(Json::Members{{"pos", Json(o->transform().position())},
                              {"active", Json(o->activeInHierarchy())},
                              {"body", Json(o->getComponent<host::Rigidbody>() != nullptr)}});
}
// The selector is captured by value because the getter outlives this call.
template <class F> host::Probes::Getter introProp(F which) {
    return [which] {
        ManagernewSceen* m = ManagernewSceen::Intance.get();
        return m ? prop(which(*m)) : Json();
    };
}

} // namespace

void registerIntroProbes() {
    host::Probes& p = host::probes();
    p.add("tutorial.flags", [] {
        howtoplay* h = tutorial();
        if (!h) return Json();
        // A flag is true while its hint is still to come and false once it has started.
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
    // Counts the title pieces whose rise has started; it never goes down.
    p.add("intro.x", [] {
        openitrotxt* t = inScene<openitrotxt>();
        return t ? Json(t->x) : Json();
    });
    p.add("intro.vehicle", introProp([](ManagernewSceen& m) { return m.CarmuVingitro; }));
    p.add("intro.bus", introProp([](ManagernewSceen& m) { return m.bus; }));
    p.add("intro.wheel", introProp([](ManagernewSceen& m) { return m.banhxe; }));
}
