#include "flow/UImanager.h"
#include "platform/Task.h"
#include "runstate/managerdata.h"
#include "runstate/AnimParams.h"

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

host::Ref<host::Animator> UImanager::boxAnimator() { return gameObject().getComponent<host::Animator>(); }

host::Task UImanager::relock(bool* flag, float seconds, const int* tap) {
    const int mine = tap ? *tap : 0;
    co_await host::wait::seconds(seconds);
    // An earlier tap's timer must not free a lock a later tap renewed.
    if (!tap || *tap == mine) *flag = true;
}

void UImanager::openbox() {
    boxClosed_ = true;
    show(panelbox, true);
    if (auto a = boxAnimator()) {
        a->setEnabled(true);
        a->setBool(anim::box, true);
    }
}

void UImanager::tabtothebox() {
    // A tap that reaches a panel no longer on screen (a stale press, a
    // binding) counts for nothing.
    if (panelbox && !panelbox->activeInHierarchy()) return;
    // A box holds one reward: once open, further taps only hold the close.
    if (alowopen && boxClosed_) {
        alowopen = false;
        boxClosed_ = false;
        startTask(relock(&alowopen, 5));
        if (auto a = boxAnimator()) {
            a->play("mian");
            a->setBool(anim::open, true);
        }
        if (rewardPaid_) {
            // Bought in the shop: drawn and stored with the payment; shown now.
            rewardPaid_ = false;
            if (yourrandumitembox) yourrandumitembox->gameObject().setActive(true);
            if (showtexbox) showtexbox->gameObject().setActive(true);
        } else {
            randumiteminthebox();
        }
        show(showieffcts, true);
    }
    Closebox = false;
    ++boxTaps_;
    startTask(relock(&Closebox, 2, &boxTaps_));
}

void UImanager::randumiteminthebox() {
    const Reward& r = kRewards[host::random().rangeInclusive(0, 3)];
    if (yourrandumitembox) yourrandumitembox->text = r.text;
    if (managerdata* p = managerdata::manager.get()) (p->*r.add)(r.amount);
    if (yourrandumitembox) yourrandumitembox->gameObject().setActive(true);
    if (showtexbox) showtexbox->gameObject().setActive(true);
}

void UImanager::tabtoclosebox() {
    // Closing a panel that is not up would start a second tally.
    if (!Closebox || (panelbox && !panelbox->activeInHierarchy())) return;
    boxClosed_ = false;
    // A bought box closed unopened: its reward is in the store already and
    // must not stand in for the next box's draw.
    rewardPaid_ = false;
    show(showieffcts, false);
    if (auto a = boxAnimator()) {
        a->setBool(anim::open, false);
        a->setBool(anim::box, false);
        a->setEnabled(false);
    }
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
