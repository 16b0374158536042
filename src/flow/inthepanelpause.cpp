/*
 * Freezes a run by setting the time scale to 0 and brings it back through a countdown. Pausing
 * stores the running scale in the shared datatime; resuming only swaps the panels and shows the
 * countdown object. Delaystart on that object then counts the ticks, and its last one writes
 * datatime back. The settings screen borrows the main menu's panel, with ispause marking that it
 * was opened from here.
 */
#include "flow/inthepanelpause.h"

#include "flow/autoscale.h"
#include "platform/Log.h"
#include "runner/Playermuving.h"
#include "sound/Soundmanager.h"
#include "runstate/AnimParams.h"

namespace wait = host::wait;

namespace {
constexpr float kPauseSpeed = 10;  // slower than this the run has not got going

void setActive(const inthepanelpause::Object& o, bool on) {
    if (o) o->setActive(on);
}
} // namespace

void inthepanelpause::start() {
    pauses = this;
    ispause = false;
}

void inthepanelpause::pause() {
    // Delaystart's count leaves 3 at its first tick and returns to 3 at its last, so a pause
    // between those ticks is refused.
    if (Playermuving::speedmuving <= kPauseSpeed || Delaystart::delaysecons != 3) return;
    if (autoscale* zeros = autoscale::atsc.get()) zeros->toscale();
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->Pause();
    setActive(panelpause, true);
    setActive(panelshowitem, false);
    host::log("pause, saved time scale ", datatime);
    // A second pause (focus lost again) keeps the scale saved by the first.
    host::Time& t = host::time();
    if (t.timeScale() != 0) datatime = t.timeScale();
    t.setTimeScale(0);
}

// Time stays at scale 0 here; activating showtextwhait starts the countdown, and its last tick
// restores the scale.
void inthepanelpause::Resume() {
    setActive(showtextwhait, true);
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->Continued();
    setActive(panelpause, false);
    host::log("resume at time scale ", datatime);
    setActive(panelshowitem, true);
    if (amindelay) amindelay->setBool(anim::delay, false);
}

void inthepanelpause::OnenMenuSetting() {
    host::services().adverts().showInterstitial();
    setActive(panelmain, true);
    setActive(panelseting, true);
    for (const Object* o : {&btnMe, &btnbuyvan, &btnsetinginthemain, &btnopenshopinthemain, &tabplaymain}) setActive(*o, false);
    ispause = true;
}

void inthepanelpause::closemenuseting() {
    setActive(panelmain, false);
    ispause = false;
}

void inthepanelpause::showdelaytext() {
    if (delaysecon) delaysecon->text = std::to_string(delaysecons);
    --delaysecons;
}

// Holds the runner with PauseGame on each of 30 steps of 0.05 s, about 1.5 s in all. The count
// drops at steps 10, 20 and 29, so 3 becomes 2, 1, then 0 just before ExitPause.
host::Task inthepanelpause::delayforBack() {
    if (amindelay) amindelay->setBool(anim::delay, true);
    delaysecons = 3;
    if (delaysecon) delaysecon->text = std::to_string(delaysecons);
    setActive(showtextwhait, true);
    for (int i = 0; i < 30; ++i) {
        if (Playermuving* runner = Playermuving::player.get()) runner->PauseGame();
        if (i == 10 || i == 20 || i == 29) {
            --delaysecons;
            if (delaysecon) delaysecon->text = std::to_string(delaysecons);
        }
        co_await wait::seconds(0.05);
    }
    setActive(showtextwhait, false);
    setActive(panelshowitem, true);
    if (amindelay) amindelay->setBool(anim::delay, false);
    if (Playermuving* runner = Playermuving::player.get()) runner->ExitPause();
    co_await wait::seconds(0.3);
}

void Delaystart::onEnable() {
    Getvalue();
    delaysecons = 3;
    // The countdown's clip starts over each time the object is shown.
    if (host::Animator* clip = gameObject().getComponent<host::Animator>()) clip->play("count");
}

void Delaystart::showdelaytext() {
    Getvalue();
    // The text is written before the decrement: three ticks show 3, 2, 1, and the third goes on to
    // restart time.
    if (--delaysecons > 0) return;
    // Back to 3 so that pause() accepts a new pause.
    delaysecons = 3;
    host::time().setTimeScale(inthepanelpause::datatime);
    gameObject().setActive(false);
}

void Delaystart::Getvalue() {
    if (delaysecon) delaysecon->text = std::to_string(delaysecons);
}
