#include "flow/UImanager.h"

#include "runstate/managerdata.h"
#include "track/Makesupway.h"

void UImanager::start() {
    coin = 0;
    coinmuving = 0;
    uimanager = this;
    selectkey = false;
    getvan = true;
}

void UImanager::Lost() {
    ++calls.Lost;
    // The first lost run ends the tutorial for good; the best score and the run's
    // coins go to the profile. The revive offer comes with the flow's screens.
    host::Store& store = host::store();
    if (!store.hasKey("hd")) {
        store.setInt("hd", 1);
        Makesupway::isnewgame = false;
        store.flush();
    }
    if (managerdata* profile = managerdata::manager.get()) {
        profile->savemuving(coinmuving);
        profile->savecoin(coin);
    }
}

host::Task UImanager::delayslideritem(int, std::string) {
    ++calls.delayslideritem;
    co_return;
}

host::Task UImanager::delayslideritemhut(int) {
    ++calls.delayslideritemhut;
    co_return;
}

host::Task UImanager::delayslideritemx2(int) {
    ++calls.delayslideritemx2;
    co_return;
}

host::Task UImanager::delayslideritemgiay(int) {
    ++calls.delayslideritemgiay;
    co_return;
}

host::Task UImanager::delayslideritembay(int) {
    ++calls.delayslideritembay;
    co_return;
}
