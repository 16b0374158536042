#include "flow/UImanager.h"

#include "cameras/Perencamera.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "track/Makesupway.h"

namespace wait = host::wait;

namespace {

constexpr double kStep = 0.1;            // game seconds per timer step
constexpr double kRestartGap = 0.2;      // a restarted power-up is off this long
constexpr double kLongFlightTail = 3;    // the flight goes on after its timer
constexpr int kBoardSteps = 300;         // the hoverboard ignores upgrades

struct Timer {
    bool* flag;
    bool setsFlag;                          // false: the timer only watches its flag
    int (managerdata::*level)();            // upgrade level; null for a fixed length
    const char* item;                       // the runner's power-up name; null for the long flight
    void (Playermuving::*again)();          // puts the runner's side back after a restart
    bool board;                             // the hoverboard: a flight ends it, its restart is guarded
};

// Indexed by UImanager::Powerup.
const Timer kTimers[] = {
    // A restarted ride spends another board and lifts the model onto it again:
    // in the gap the runner put it back on the ground.
    {&Manageritem::van, true, nullptr, "van", &Playermuving::setalowvan, true},
    {&Manageritem::hutcoin, true, &managerdata::GetDataItemMagnet, "hutcoin", &Playermuving::GetIkmagnet, false},
    {&Manageritem::x2coin, true, &managerdata::GetDataItemX2, "x2coin", nullptr, false},
    {&Manageritem::giay, true, &managerdata::GetDataItemGiay, "giay", &Playermuving::GetGiay, false},
    {&Manageritem::baylongcoin, false, &managerdata::GetDataItemFly, nullptr, nullptr, false},
};

int steps(const Timer& t) {
    if (!t.level) return kBoardSteps;
    managerdata* profile = managerdata::manager.get();
    return 100 + 30 * (profile ? (profile->*t.level)() : 0);
}

} // namespace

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
    return runTimer(Powerup::Hoverboard);
}

host::Task UImanager::delayslideritemhut(int) {
    ++calls.delayslideritemhut;
    return runTimer(Powerup::Magnet);
}

host::Task UImanager::delayslideritemx2(int) {
    ++calls.delayslideritemx2;
    return runTimer(Powerup::DoubleCoins);
}

host::Task UImanager::delayslideritemgiay(int) {
    ++calls.delayslideritemgiay;
    return runTimer(Powerup::Sneakers);
}

host::Task UImanager::delayslideritembay(int) {
    ++calls.delayslideritembay;
    return runTimer(Powerup::LongFlight);
}

host::Task UImanager::runTimer(Powerup which) {
    const Timer& t = kTimers[static_cast<int>(which)];
    if (t.setsFlag && *t.flag) {
        // Picked up again while running: the running timer sees the cleared flag
        // at its next step and ends the power-up; this one then starts it afresh.
        if (t.board) alowdelay = false;
        *t.flag = false;
        co_await wait::seconds(kRestartGap);
        if (t.board) alowdelay = true;
        startTask(runTimer(which));
        if (Playermuving* runner = Playermuving::player.get(); runner && t.again) (runner->*t.again)();
        co_return;
    }
    if (t.setsFlag) *t.flag = true;
    if (which == Powerup::LongFlight)
        if (Perencamera* cam = Perencamera::managerscen.get()) cam->GetItemFly();

    // Whoever clears the flag (a crash, a flight, the revive offer) ends the timer.
    auto cut = [&t] { return !*t.flag || (t.board && Manageritem::baylongcoin); };
    const int length = steps(t);
    bool ranOut = true;
    for (int i = 0; i < length && ranOut; ++i) {
        if (cut()) ranOut = false;
        else co_await wait::seconds(kStep);
    }
    if (cut()) ranOut = false;

    if (!t.item) {
        // The long flight ends by itself when its coin trail does.
        if (!ranOut) co_return;
        co_await wait::seconds(kLongFlightTail);
        if (Playermuving* runner = Playermuving::player.get()) runner->startTask(runner->exitdelaydestroiitemlong());
        co_return;
    }
    if (t.board && !alowdelay) co_return;
    if (Playermuving* runner = Playermuving::player.get()) runner->stopanimationitem(t.item, t.item);
}
