/*
 * Exposes the chaser's state by name, with two settable values that are range-checked before they
 * are stored. Each probe reads at call time, either from class-wide values or through a handle
 * checked first.
 */
#include "chaser/ChaserProbes.h"

#include "cameras/folow.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "runner/Playermuving.h"

using host::Json;

void registerChaserProbes() {
    host::Probes& probes = host::probes();
    probes.add(
        "chaser.die", [] { return Json(emty::die); },
        [](const Json& v) {
            double d = 0;
            // A refused value returns before the assignment, so `emty::die` keeps its old state.
            if (!host::numberIn(v, 0, 2, d, true)) return false;
            emty::die = static_cast<int>(d);
            return true;
        },
        "0, 1 or 2");
    probes.add(
        "chaser.distance", [] { return Json(folow::distance); },
        [](const Json& v) {
            double d = 0;
            if (!host::numberIn(v, 0, 1000, d)) return false;
            // Shared by all followers, and overwritten when one starts.
            folow::distance = static_cast<float>(d);
            return true;
        },
        "0 to 1000");
    probes.add("chaser.height1", [] { return Json(folow::height1); });
    probes.add("chaser.behind", [] {
        // Where the two are drawn, not the follow offset the chaser asks for.
        Playermuving* p = Playermuving::player.get();
        emty* c = emty::emtyplayer.get();
        if (!p || !c) return Json();
        // Positive while the chaser is behind: a runner at z 50 and a chaser at z 43 give 7.
        return Json(p->transform().drawnPosition().z - c->transform().position().z);
    });
    probes.add("chaser.alowcallhere", [] { return Json(emty::alowcallhere); });
    probes.add("ik.chaser", [] { return Json(Json::Array{Json(IkEmty::iklegth), Json(IkEmty::iklegth1)}); });
    probes.add("runner.model", [] {
        Playermuving* p = Playermuving::player.get();
        return p && p->playermodol ? Json(p->playermodol->name) : Json();
    });
}
