#include "flow/UImanager.h"
#include "runstate/managerdata.h"

namespace {

// One reward, drawn uniformly: its text and what it adds to the profile.
struct Reward {
    const char* text;
    void (managerdata::*add)(int);
    int amount;
};
constexpr Reward kRewards[] = {
    {"Get 500 coin", &managerdata::savecoin, 500},
    {"Get 1000 coin", &managerdata::savecoin, 1000},
    {"x3 skateboard", &managerdata::savevan, 3},
    {"x1 Key revival", &managerdata::savekey, 1},
};

} // namespace

// The box's opening animation and the tap that opens it are still to come:
// the panel shows, and the tap that closes it goes on.
void UImanager::openbox() { show(panelbox, true); }

void UImanager::randumiteminthebox() {
    const Reward& r = kRewards[host::random().rangeInclusive(0, 3)];
    if (yourrandumitembox) yourrandumitembox->text = r.text;
    if (managerdata* p = managerdata::manager.get()) (p->*r.add)(r.amount);
    if (yourrandumitembox) yourrandumitembox->gameObject().setActive(true);
    if (showtexbox) showtexbox->gameObject().setActive(true);
}

void UImanager::tabtoclosebox() {
    if (yourrandumitembox) yourrandumitembox->gameObject().setActive(false);
    if (showtexbox) showtexbox->gameObject().setActive(false);
    show(panelbox, false);
    if (buyitemboxintheshop) {
        // Back to the shop behind the panel, with the reward counted.
        buyitemboxintheshop = false;
        writeShopCounters();
        return;
    }
    startTask(playopenmenumainsocore());
}
