#include "chaser/ChaserProbes.h"

#include <cmath>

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
            if (!v.isNumber() || v.asNumber() != std::trunc(v.asNumber())) return false;
            emty::die = static_cast<int>(v.asNumber());
            return true;
        });
    probes.add(
        "chaser.distance", [] { return Json(folow::distance); },
        [](const Json& v) {
            if (!v.isNumber()) return false;
            folow::distance = static_cast<float>(v.asNumber());
            return true;
        });
    probes.add("chaser.height1", [] { return Json(folow::height1); });
    probes.add("chaser.behind", [] {
        // Where the two are drawn, not the follow offset the chaser asks for.
        Playermuving* p = Playermuving::player.get();
        emty* c = emty::emtyplayer.get();
        if (!p || !c) return Json();
        return Json(p->transform().drawnPosition().z - c->transform().position().z);
    });
    probes.add("chaser.alowcallhere", [] { return Json(emty::alowcallhere); });
    probes.add("ik.chaser", [] { return Json(Json::Array{Json(IkEmty::iklegth), Json(IkEmty::iklegth1)}); });
    probes.add("runner.model", [] {
        Playermuving* p = Playermuving::player.get();
        return p && p->playermodol ? Json(p->playermodol->name) : Json();
    });
}
