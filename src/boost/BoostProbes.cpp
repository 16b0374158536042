/*
 * Registers named readings of the dash meter, the activation window and the flying wrecks with the
 * host's probes. Each lambda finds its object when it is called, not when it is registered, so a
 * scene change leaves no stale pointer behind. Where the object or part it reads is absent, most
 * probes give an empty Json. Only boost.fill can also be set.
 */
#include "boost/BoostProbes.h"

#include "boost/Itemmaxspeed.h"
#include "boost/Slideraxspeed.h"
#include "boost/goodCPU.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "runstate/AnimParams.h"

using host::Json;

namespace {
// Checks only the meter itself: a lambda passed here must still test the parts it reads.
template <class F> Json withMeter(F f) {
    Slideraxspeed* m = Slideraxspeed::instance.get();
    return m ? f(*m) : Json();
}
} // namespace

void registerBoostProbes() {
    host::Probes& probes = host::probes();
    probes.add(
        "boost.fill", [] { return withMeter([](Slideraxspeed& m) { return Json(m.fill()); }); },
        [](const Json& v) {
            double f = 0;
            Slideraxspeed* m = Slideraxspeed::instance.get();
            // Going through showCharge keeps the label in step, so 0.5 also writes "50%", and 1
            // also switches the meter's animator to its full state.
            if (!m || !host::numberIn(v, 0, 1, f)) return false;
            m->showCharge(static_cast<float>(f));
            return true;
        },
        "0 to 1");
    probes.add("boost.label", [] {
        return withMeter([](Slideraxspeed& m) { return m._Showloaddelay ? Json(m._Showloaddelay->text) : Json(); });
    });
    probes.add("boost.active", [] { return Json(static_cast<bool>(Slideraxspeed::IntheuseingItem)); });
    probes.add("boost.animvalue", [] {
        return withMeter([](Slideraxspeed& m) {
            host::Animator* a = m.maxspeedojectanimator ? m.maxspeedojectanimator->getComponent<host::Animator>() : nullptr;
            return a ? Json(a->getInteger(anim::value)) : Json();
        });
    });
    probes.add("boost.needle", [] {
        return withMeter([](Slideraxspeed& m) { return m._kim ? Json(m._kim->transform().localEulerAngles().z) : Json(); });
    });
    // Counts icons waiting in the pool, so it drops as Getvalue sends one flying.
    probes.add("boost.icons", [] { return withMeter([](Slideraxspeed& m) { return Json(static_cast<double>(m.Hidecoin.size())); }); });
    probes.add("window.enabled", [] {
        goodCPU* w = goodCPU::intance.get();
        auto* box = w ? w->gameObject().getComponent<host::BoxCollider>() : nullptr;
        return box ? Json(box->enabled()) : Json();
    });
    probes.add("wrecks.count", [] {
        Slideraxspeed* m = Slideraxspeed::instance.get();
        // Unlike the others, this gives 0 without a meter or volume.
        const Itemmaxspeed* smash = m && m->_showmaxspeed ? m->_showmaxspeed->getComponent<Itemmaxspeed>() : nullptr;
        return Json(smash ? smash->wrecksFlying() : 0);
    });
}
