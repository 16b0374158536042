#include "platform/physics/Physics.h"
#include "runstate/Tags.h"
#include "scene/TrackLooks.h"
#include "scene/TrackTemplates.h"
#include "track/Chekdestroi.h"
#include "track/Intheitem.h"

using host::GameObject;
using host::vec3;

namespace scene {

GameObject& buildCoin(host::Scene& s) {
    GameObject& coin = s.createObject("coin");
    coin.tag = tags::coin;
    auto& trigger = coin.addComponent<host::SphereCollider>();
    trigger.setTrigger(true);
    trigger.setRadius(0.5f);
    // The first child is the visible, spinning coin; collecting hides it.
    addCoinLook(s.createObject("Coincon", &coin));
    // Like a pickup's behaviour, the coin's runs only near the runner: the activation window switches it.
    coin.addComponent<Chekdestroi>().setEnabled(false);
    return coin;
}

GameObject& buildPickup(host::Scene& s, PickupKind kind) {
    struct Kind { const char* name; const char* tag; };
    static constexpr Kind kKinds[] = {
        {"itemx2coin", tags::x2coin}, {"itemgiay", tags::iteamgiay}, {"itemnamcham", tags::namcham},
        {"itembay", tags::bay},       {"itembaycao", tags::baycao},  {"itemkey", tags::key},
        {"itemhopqua", tags::hopqua}, {"itemvan", tags::van},
    };
    const Kind& k = kKinds[static_cast<int>(kind)];
    GameObject& item = s.createObject(k.name);
    item.tag = k.tag;
    auto& trigger = item.addComponent<host::SphereCollider>();
    trigger.setTrigger(true);
    trigger.setRadius(0.7f);
    // The spinning part.
    addPickupLook(s.createObject("conitem", &item), static_cast<int>(kind));
    item.addComponent<Intheitem>().setEnabled(false);
    return item;
}

}  // namespace scene
