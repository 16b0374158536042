/*
 * Registers named read-outs of the advert, promotion and link state, each a function that builds
 * its JSON when asked. The engine is captured by reference and must outlive the probes; the panels
 * are looked up afresh at each call, so a probe can be registered before its panel exists.
 */
#include "ads/AdProbes.h"

#include "ads/BuyADS.h"
#include "ads/HouseBanner.h"
#include "ads/OnlineCheck.h"
#include "platform/Probes.h"

using host::Json;

void registerAdProbes() {
    host::Engine& e = host::engine();
    host::Probes& probes = e.probes();
    probes.add("ads.requests", [&e] {
        const host::AdvertRequests& r = e.services().adverts().requests();
        return Json(Json::Members{{"initialise", r.initialise},
                                  {"banner", r.banner},
                                  {"hidebanner", r.hideBanner},
                                  {"interstitial", r.interstitial},
                                  {"video", r.video}});
    });
    probes.add("ads.banner", [&e] {
        HouseBanner* b = HouseBanner::instance.get();
        // requested is the advert service's own state, while shown is the strip's, so the two can
        // differ, for instance during a run. tip is null unless the strip is up.
        return Json(Json::Members{{"requested", e.services().adverts().bannerUp()},
                                  {"shown", b && b->shown()},
                                  {"dismissed", static_cast<bool>(HouseBanner::dismissed)},
                                  {"tip", b && b->shown() && b->tip ? Json(b->tip->text) : Json()}});
    });
    probes.add("promo.alow", [] {
        BuyADS* panel = BuyADS::Instance.get();
        return panel ? Json(panel->alow) : Json();
    });
    probes.add("promo.continuedjumptolink", [] {
        BuyADS* panel = BuyADS::Instance.get();
        return panel ? Json(panel->continuedjumptolink) : Json();
    });
    // Null until a first check has finished.
    probes.add("promo.online", [] { return promo::lastOnline < 0 ? Json() : Json(promo::lastOnline == 1); });
    probes.add("links.opened", [&e] {
        Json::Array out;
        for (const std::string& a : e.services().links().opened()) out.emplace_back(a);
        return Json(out);
    });
}
