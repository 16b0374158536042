/*
 * Registers read-only probes that look up the shop at each read, so they can be added before the
 * shop exists.
 */
#include "shop/ShopProbes.h"

#include "platform/Probes.h"
#include "shop/Canvatbuyshop.h"

using host::Json;

void registerShopProbes(host::Probes& probes) {
    probes.add("shop.cost", [] {
        Canvatbuyshop* s = Canvatbuyshop::instance.get();
        return s && s->cost ? Json(s->cost->text) : Json();
    });
    probes.add("shop.chosen", [] {
        Canvatbuyshop* s = Canvatbuyshop::instance.get();
        // An empty string means the shop has no chosen card.
        return s ? Json(s->bettent ? s->bettent->name : std::string()) : Json();
    });
    probes.add("shop.page", [] { return Json(Canvatbuyshop::openshopcharacter ? "character" : "board"); });
}
