// The HUD's texts and the power-up timer bars.
#include <algorithm>
#include <limits>

#include "cameras/Perencamera.h"
#include "flow/UImanager.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"

namespace wait = host::wait;

namespace {

constexpr double kStep = 0.1;            // game seconds per timer step
constexpr double kRestartGap = 0.2;      // a restarted power-up is off this long
constexpr double kLongFlightTail = 3;    // the flight goes on after its timer
constexpr int kBoardSteps = 300;         // the hoverboard ignores upgrades

struct Timer {
    host::ClassValue<bool>* flag;
    bool setsFlag;                          // false: the timer only watches its flag
    int (managerdata::*level)();            // upgrade level; null for a fixed length
    const char* item;                       // the runner's power-up name; null for the long flight
    void (Playermuving::*again)();          // puts the runner's side back after a restart
    bool board;                             // the hoverboard: a flight ends it, its restart is guarded
    UImanager::Bar UImanager::*bar;
    UImanager::Object UImanager::*panel;
};

// Indexed by UImanager::Powerup.
const Timer kTimers[] = {
    // A restarted ride spends another board and lifts the model onto it again:
    // in the gap the runner put it back on the ground.
    {&Manageritem::van, true, nullptr, "van", &Playermuving::setalowvan, true, &UImanager::timeriteam, &UImanager::panelslidervan},
    {&Manageritem::hutcoin, true, &managerdata::GetDataItemMagnet, "hutcoin", &Playermuving::GetIkmagnet, false,
     &UImanager::timeriteamhut, &UImanager::panelsliderhut},
    {&Manageritem::x2coin, true, &managerdata::GetDataItemX2, "x2coin", nullptr, false, &UImanager::timeriteamx2,
     &UImanager::panelsliderx2},
    {&Manageritem::giay, true, &managerdata::GetDataItemGiay, "giay", &Playermuving::GetGiay, false,
     &UImanager::timeriteamgiay, &UImanager::panelslidergiay},
    {&Manageritem::baylongcoin, false, &managerdata::GetDataItemFly, nullptr, nullptr, false, &UImanager::timeriteambay,
     &UImanager::panelsliderbay},
};

int steps(const Timer& t) {
    if (!t.level) return kBoardSteps;
    managerdata* profile = managerdata::manager.get();
    // Levels have no top: a level near the largest the store holds lasts as
    // long as a count of steps can, rather than wrapping to a short one.
    const long long length = 100 + 30LL * (profile ? (profile->*t.level)() : 0);
    return static_cast<int>(std::clamp<long long>(length, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void UImanager::Geetcoin() {
    if (cointxt) cointxt->text = std::to_string(coinmuving);
    if (coinmain) coinmain->text = std::to_string(coin);
}

void UImanager::DeleteAllSlider() {
    for (const Timer& t : kTimers)
        if (ui::Slider* s = (this->*t.bar).get()) s->setEnabled(false);
}

void UImanager::hideTimerBars() {
    for (const Timer& t : kTimers) {
        if (ui::Slider* s = (this->*t.bar).get()) s->gameObject().setActive(false);
        show(this->*t.panel, false);
    }
}

host::Task UImanager::delayslideritem(int, std::string) { return runTimer(Powerup::Hoverboard); }
host::Task UImanager::delayslideritemhut(int) { return runTimer(Powerup::Magnet); }
host::Task UImanager::delayslideritemx2(int) { return runTimer(Powerup::DoubleCoins); }
host::Task UImanager::delayslideritemgiay(int) { return runTimer(Powerup::Sneakers); }
host::Task UImanager::delayslideritembay(int) { return runTimer(Powerup::LongFlight); }

host::Task UImanager::runTimer(Powerup which) {
    const Timer& t = kTimers[static_cast<int>(which)];
    ui::Slider* bar = (this->*t.bar).get();
    const Object& panel = this->*t.panel;
    auto showBar = [&](bool on) {
        if (bar) bar->gameObject().setActive(on);
        show(panel, on);
    };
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
    const int length = steps(t);
    if (which == Powerup::LongFlight) {
        if (Perencamera* cam = Perencamera::managerscen.get()) cam->GetItemFly();
        // The flight replaces a ride: its bar goes at once.
        if (timeriteam) timeriteam->gameObject().setActive(false);
        show(panelslidervan, false);
    }
    showBar(true);
    if (bar) {
        bar->setMaxValue(static_cast<float>(length));
        bar->setValue(0);
        bar->setEnabled(true);
    }
    if (which == Powerup::Magnet) valuex2 = 0;

    // Whoever clears the flag (a crash, a flight, the revive offer) ends the timer.
    auto cut = [&t] { return !*t.flag || (t.board && Manageritem::baylongcoin); };
    bool ranOut = true;
    for (int i = 0; i < length && ranOut; ++i) {
        if (cut()) {
            ranOut = false;
            break;
        }
        if (bar) {
            bar->setEnabled(true);
            if (which == Powerup::Magnet) bar->setValue(static_cast<float>(++valuex2));
            else bar->setValue(bar->value() + 1);
        }
        if (t.board) showBar(true);
        co_await wait::seconds(kStep);
    }
    if (cut()) ranOut = false;

    if (!t.item) {
        // The long flight ends by itself when its coin trail does.
        if (!ranOut) {
            showBar(false);
            co_return;
        }
        co_await wait::seconds(kLongFlightTail);
        if (Playermuving* runner = Playermuving::player.get()) runner->startTask(runner->exitdelaydestroiitemlong());
        showBar(false);
        co_return;
    }
    showBar(false);
    if (t.board && !alowdelay) co_return;
    if (Playermuving* runner = Playermuving::player.get()) runner->stopanimationitem(t.item, t.item);
}
