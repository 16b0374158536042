/*
 * Publishes the runner's live state as named probes that answer in JSON. The runner is looked up
 * again on every read, so probes can be registered before it exists and follow a later
 * replacement. runner.gravity can also be written; the others are read-only. ik.runner and
 * world.gravity take their values from static fields and the host, so they answer even without a
 * runner.
 */
#include "runner/RunnerProbes.h"

#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runner/AnimationFlags.h"

using host::Json;

namespace {

// Calls f with the current runner, or returns an empty Json when there is none. Probes that need a
// further part, such as the capsule or the body, check for it themselves.
template <class F> Json withRunner(F f) {
    Playermuving* p = Playermuving::player.get();
    return p ? f(*p) : Json();
}
} // namespace

void registerRunnerProbes() {
    host::Probes& probes = host::probes();
    probes.add("runner.pos", [] { return withRunner([](Playermuving& p) { return Json(p.position()); }); });
    probes.add("runner.vel", [] { return withRunner([](Playermuving& p) { return Json(p.velocity()); }); });
    probes.add("runner.euler", [] { return withRunner([](Playermuving& p) { return Json(p.transform().eulerAngles()); }); });
    probes.add("runner.alowjupm", [] { return withRunner([](Playermuving& p) { return Json(p.alowjupm); }); });
    probes.add("runner.anim", [] {
        return withRunner([](Playermuving& p) {
            if (!p.animationPlayer) return Json();
            Json::Members flags;
            // One member per name in kRunnerFlags, so a flag added to that list shows up here
            // without further change.
            for (const char* f : kRunnerFlags) flags.emplace_back(f, p.animationPlayer->getBool(f));
            return Json(std::move(flags));
        });
    });
    probes.add("runner.capsule", [] {
        return withRunner([](Playermuving& p) {
            if (!p.capsule) return Json();
            return Json(Json::Members{{"center", Json(p.capsule->center())},
                                      {"radius", Json(p.capsule->radius())},
                                      {"height", Json(p.capsule->height())}});
        });
    });
    probes.add(
        "runner.gravity", [] { return withRunner([](Playermuving& p) { return p.rb ? Json(p.rb->useGravity()) : Json(); }); },
        [](const Json& v) {
            Playermuving* p = Playermuving::player.get();
            // Returns false and changes nothing for a value that is not a boolean, or when the
            // runner or its body is absent.
            if (!v.isBool() || !p || !p->rb) return false;
            p->rb->setUseGravity(v.asBool());
            return true;
        });
    probes.add("runner.touchtheship", [] { return withRunner([](Playermuving& p) { return Json(p.touchtheship); }); });
    probes.add("runner.delayleftright", [] { return withRunner([](Playermuving& p) { return Json(p.delayleftright); }); });
    probes.add("runner.allowcall", [] { return withRunner([](Playermuving& p) { return Json(p.allowcall); }); });
    // Right hand, left hand.
    probes.add("ik.runner", [] { return Json(Json::Array{Json(IKanimation::iklegth), Json(IKanimation::iklegth1)}); });
    // The gravity vector of the whole world, in contrast to runner.gravity, which tells whether
    // the runner's body is subject to it.
    probes.add("world.gravity", [] { return Json(host::gravity()); });
}
