/*
 * Carries the game from the loading screen through the menu, a run, a death with its paid revive,
 * the result panels and into the next run, by switching panels on and off and calling the runner,
 * chaser, cameras and sounds at each change. Anything that takes time is a task, and
 * Playermuving::isplay is the shared switch that tells these tasks and update whether a run is on.
 * resetToMenu sets the flags the later steps rely on: alowcall lets a death open one revive offer,
 * calll lets one replay start. Lost banks the run, reviveOffer decides between Playnow and the
 * results, and tally clears the counters.
 */
#include "flow/UImanager.h"

#include <climits>

#include "ads/fb.h"
#include "ads/initadmod.h"
#include "boost/Slideraxspeed.h"
#include "boost/goodCPU.h"
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "cameras/folow.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "flow/FlowProbes.h"
#include "flow/NewHighscore.h"
#include "flow/inthepanelpause.h"
#include "intro/ManagernewSceen.h"
#include "intro/mapitro.h"
#include "platform/render/Camera.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

namespace wait = host::wait;

namespace {

constexpr const char* kMainScene = "mainlv";
constexpr int kLoadingSteps = 100;       // 0 to 99, one every 0.05 s: five seconds
constexpr double kLoadingStep = 0.05;
// Tied to two other numbers in reviveOffer: the ring loses 0.01 a step and timerforkey counts down
// from 100 by 1. Changing the step count alone leaves the ring partly full or empties it early.
constexpr int kOfferSteps = 100;         // the countdown's steps, one every 0.025 s
constexpr double kOfferStep = 0.025;
// With a step every 0.025 s, 20 steps last half a second. The label starts at 5 and drops at steps
// 20, 40, 60 and 80, so it reads 1 when the offer runs out.
constexpr int kStepsPerSecond = 20;      // of the offer's steps, for the seconds label
constexpr float kMaxStepScale = 1.1f;    // no speed-up once the time scale is past this
constexpr float kCacheSeconds = 60;

managerdata* profile() { return managerdata::manager.get(); }
// Without a profile the stored figures read as 0, so the labels still get a number and any
// distance above 0 counts as a new best.
int storedKeys() { return profile() ? profile()->getkey() : 0; }
int storedCoins() { return profile() ? profile()->Getcoin() : 0; }
int storedBest() { return profile() ? profile()->getmuving() : 0; }

void say(const UImanager::Label& l, const std::string& text) {
    if (l) l->text = text;
}
void say(const UImanager::Label& l, int n) { say(l, std::to_string(n)); }

Playermuving* runner() { return Playermuving::player.get(); }

// Short steps keep to a schedule in game time rather than waiting step by
// step, since a wait never ends before the next frame: at any frame rate the
// loading lasts five seconds and the offer's ring empties in 2.5.
bool before(double begin, double offset) { return host::time().time() < begin + offset - 1e-6; }

} // namespace

// An unset reference is passed over, so callers can switch panels that a scene does not have
// without testing them first.
void UImanager::show(const Object& o, bool on) {
    if (o) o->setActive(on);
}

// The price in keys of the n-th revive of a run: 1, 2, then 1 << n, so the third costs 8 and the
// fourth 16. From 31 on the shift would no longer fit an int, and the price stays at INT_MAX.
int UImanager::keyCost(int n) {
    if (n <= 1) return 1;
    if (n == 2) return 2;
    return n >= 31 ? INT_MAX : 1 << n;
}

void UImanager::onCreate() {
    host::time().setTargetFrameRate(frameRate);
    registerFlowProbes(host::probes());
}

void UImanager::start() { SetingInStart(); }

void UImanager::SetingInStart() { resetToMenu(true); }

host::Task UImanager::loading() {
    show(paneloading, true);
    // The menu is laid out behind the loading screen, then hidden until it ends.
    awakemainmenu();
    show(panelmain, false);
    const double begin = host::time().time();
    for (int i = 0; i < kLoadingSteps; ++i) {
        // Step i lasts until (i + 1) * 0.05 s after the start, so step 0 ends at 0.05 and step 99
        // at 5. Testing after the wait makes each step give up at least one frame, so the bar
        // moves through its values one at a time.
        do co_await wait::frame();
        while (before(begin, (i + 1) * kLoadingStep));
        if (Ontheloading) Ontheloading->setValue(static_cast<float>(i));
    }
    show(paneloading, false);
    if (Perencamera* cam = Perencamera::managerscen.get(); cam && cam->amin) cam->amin->setEnabled(true);
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayBackgroudSound();
    // Brings back the panel hidden above and writes the counters again, in case they changed
    // during the loading.
    awakemainmenu();
    ManagernewSceen::alowmuving = true;
    if (initadmod* ads = initadmod::instance.get()) ads->ShowFullNowOnOpenGame();
}

void UImanager::awakemainmenu() {
    show(showbuyvaninthemain, false);
    show(showsetting, false);
    show(panelmain, true);
    writeMenuCounters();
}

void UImanager::writeMenuCounters() {
    const int boards = profile() ? profile()->getvan() : 0;
    say(showvan, boards);
    say(showvan1, boards);
    say(showcoin, storedCoins());
    say(showkey, storedKeys());
    say(showbestinthemain, storedBest());
}

void UImanager::play() {
    show(panelcoin, true);
    show(panelmain, false);
    show(showslidermaxspeed, true);
    startTask(startRun());
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayXe();
    ManagernewSceen::startmuvingbus = true;
}

// The intro takes 0.3 s and then 1 s before isplay goes on; the figure's glide is given the same
// 1.3 s, so these lengths must change together. Objects are looked up again after each wait rather
// than held across it, since one may be gone by then.
host::Task UImanager::startRun() {
    if (mapitro* ship = mapitro::instance.get()) ship->Muvingship();
    if (emty* chaser = emty::emtyplayer.get()) chaser->startTask(chaser->intheplay());
    // The camera's move to the run view; its last event starts the run camera.
    if (Perencamera* cam = Perencamera::managerscen.get(); cam && cam->amin) cam->amin->setBool(anim::play, true);
    folow::distance = 10;
    // The figure leaves the menu spot now and is on the body when the run begins.
    if (Playermuving* r = runner()) r->startTask(r->glideModelToBody(0.3f + 1.0f));
    co_await wait::seconds(0.3);
    if (ManagernewSceen* intro = ManagernewSceen::Intance.get()) intro->TaiNan();
    co_await wait::seconds(1);

    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayPoliceSound();
    Playermuving::isplay = true;
    Playermuving::speedmuving = 5;
    // What the track laid in the menu is switched on as the run begins.
    if (goodCPU* window = goodCPU::intance.get()) window->GetStartrotay(true);
    coinSaved_ = 0;
    if (initadmod* ads = initadmod::instance.get()) ads->ShowBanerOnPlayGame();
    // Lost writes this key, so the how-to panel keeps appearing at the start of a run until the
    // first death.
    if (!host::store().hasKey("hd")) show(UIHowToPlay, true);
    headStartParts(false);
    if (Playermuving* r = runner()) r->muvingtomodelonthestart();
    showitembuyflylong();
    if (amin) {
        amin->setBool(anim::play, true);
        amin->setBool(anim::again, false);
    }
    show(btnplay, false);
    emty::isactac = true;
    emty::die = 1;
    // With no head start in stock the task ends here; otherwise its buttons come up 2 s into the
    // run.
    if (!profile() || profile()->GetFly() <= 0) co_return;
    co_await wait::seconds(2);
    headStartParts(true);
    showitembuyflylong();
    startTask(timerforshowbtnitem());
}

void UImanager::update() {
    if (Playermuving::player && Playermuving::isplay) {
        show(panellost, false);
        Geetcoin();
        // What is still missing to the stored best: with a best of 500, a run at 120 shows 380,
        // and from 500 on it shows 000.
        const int ahead = storedBest() - coinmuving;
        say(gettex, ahead > 0 ? std::to_string(ahead) : std::string("000"));
        host::Time& t = host::time();
        // Each speed-up doubles the next threshold: from 2000 they come past 2000, 4000, 8000 and
        // so on. The scale is tested before the step is added, so the last step may end up to 0.05
        // above the limit.
        if (t.timeScale() <= kMaxStepScale && coinmuving > coinforuplv) {
            coinforuplv *= 2;
            t.setTimeScale(t.timeScale() + 0.05f);
            Playermuving::speedmuving += 1.5f;
        }
    }
    // The platform keeps no download cache of ours; the minute's tick stays so
    // that a cache added later is cleared on the same beat.
    cacheTimer_ += host::time().deltaTime();
    if (cacheTimer_ > kCacheSeconds) cacheTimer_ = 0;
}

// The argument is ignored: either value pauses a run in progress, and outside a run nothing
// happens.
void UImanager::onApplicationPause(bool) {
    if (!Playermuving::isplay) return;
    if (inthepanelpause* p = inthepanelpause::pauses.get()) p->pause();
}

void UImanager::Lost() {
    // Compared before savemuving receives this run's figure, while the stored best is still the
    // one to beat. The flag is used later, when playopenmenumainsocore chooses the result screen.
    if (coinmuving > storedBest()) {
        say(newsoccoretxt, coinmuving);
        showthenewsocore = true;
    }
    host::Store& store = host::store();
    if (!store.hasKey("hd")) {
        store.setInt("hd", 1);
        Makesupway::isnewgame = false;
    }
    store.flush();
    if (managerdata* p = profile()) {
        p->savemuving(coinmuving);
        // A revived run dies again with the coins it had already banked: only
        // the ones picked up since then are new.
        if (coin < coinSaved_) coinSaved_ = 0;
        // A run that dies with 30 coins banks 30; revived and dead again at 45, it banks 15, not
        // 45.
        p->savecoin(coin - coinSaved_);
        coinSaved_ = coin;
    }
    say(showhighscoreinpanellost, storedBest());
    // Closed until the revive or the end of the offer opens it again, so a second call in between
    // cannot start another countdown or raise the price.
    if (alowcall) {
        alowcall = false;
        ++checkthedie;
        say(yourkey, storedKeys());
        startTask(reviveOffer());
        if (Slideraxspeed* meter = Slideraxspeed::instance.get()) meter->Getfalse();
    }
    host::services().adverts().showInterstitial();
}

void UImanager::ontheseleckey() { selectkey = true; }

// Runs the countdown and polls selectkey, which the button only sets. A paid revive leaves the
// loop early through Playnow; reaching the last step ends the run and leads to the box or the
// results.
host::Task UImanager::reviveOffer() {
    co_await wait::seconds(0.25);
    delay = 5;
    say(showdelay, delay);
    if (_imgslidercicle) _imgslidercicle->setFillAmount(1);
    show(panelseleckey, true);
    ++showbane;
    if (Manageritem* items = Manageritem::mngitem.get()) items->DeleteAllItemWendie();
    needkey = keyCost(checkthedie);
    say(yourkeyneed, needkey);
    // Drops a press made before this offer opened, which would otherwise spend keys on the first
    // step.
    selectkey = false;
    if (Playermuving* r = runner()) r->Enterdieinfart();
    show(btnitemfly, false);
    show(panellost, false);
    DeleteAllSlider();

    const double begin = host::time().time();
    // Unlike the loading, a step that is already due does not wait. At 20 frames a second two
    // steps run in each frame, and the ring still empties on time.
    for (int i = 0; i < kOfferSteps; ++i) {
        while (before(begin, i * kOfferStep)) co_await wait::frame();
        if (_imgslidercicle) _imgslidercicle->setFillAmount(_imgslidercicle->fillAmount() - 0.01f);
        // Step 0 also divides evenly by 20, so without the first test the label would lose a
        // second at once.
        if (i > 0 && i % kStepsPerSecond == 0) say(showdelay, --delay);
        if (selectkey) {
            if (storedKeys() >= needkey) {
                Playnow();
                break;
            }
            // Too few keys: the press is forgotten and the countdown goes on, so the player can
            // press again while time is left.
            selectkey = false;
            showNorinnapkey();
        }
        if (_continuedMuvingWenCliCads) break;
        if (timerforkey) timerforkey->setValue(timerforkey->value() - 1);
        if (i == kOfferSteps - 1) {
            if (goodCPU* window = goodCPU::intance.get()) window->GetStartrotay(false);
            if (Camerafolow* rig = Camerafolow::camfolowplayer.get())
                if (host::Camera* cam = rig->lens()) cam->farClipPlane = 3;
            if (Playermuving* r = runner()) r->OurtCut();
            if (!selectkey) {
                Playermuving::isplay = false;
                // The run is over for good, so the next one starts again with a price of 1 key and
                // its first speed-up at 2000.
                needkey = 0;
                checkthedie = 0;
                coinforuplv = 2000;
                if (Playermuving* r = runner()) r->startTask(r->playagain(0));
                if (Manageritem::box) {
                    host::time().setTimeScale(1);
                    show(panelbox, true);
                    openbox();
                    Manageritem::box = false;
                } else if (!Playermuving::isplay) {
                    startTask(playopenmenumainsocore());
                }
            }
            // The offer is over whatever comes next: left up under the box,
            // its revive button would still take Enter.
            show(panelseleckey, false);
            show(BtnPause, false);
        }
    }
    co_await wait::seconds(1);
    // selectkey is still true only after a paid revive; the death camera must not start over a run
    // that goes on.
    if (!selectkey)
        if (Perencamera* cam = Perencamera::managerscen.get()) cam->startTask(cam->delayfolowcameradie());
    alowcall = true;
    if (timerforkey) timerforkey->setValue(100);
}

// Puts the runner back into the same run, keeping its distance and coins. It takes needkey without
// looking at the balance, so the caller must have compared the two first, as reviveOffer does.
void UImanager::Playnow() {
    if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlayAgain();
    // If getvan is already off, no second task is started.
    if (getvan) startTask(clearGetvan());
    alowcall = true;
    Playermuving* r = runner();
    if (r) r->startTask(r->EffectWenHavaeItem());
    if (r) r->OurtCut();
    if (Makesupway* track = Makesupway::makemap.get()) track->startTask(track->MuvingbackAllemtyWenhaveitemVan(false));
    startTask(reviveStandUp());
    if (Camerafolow* rig = Camerafolow::camfolowplayer.get()) rig->Intanceectff();
    if (r) r->backtodie();
    say(yourkey, storedKeys());
    // The flag marks a revive that costs no keys. It has to be read here before it is cleared at
    // the end, so that the next revive is charged again.
    if (!_continuedMuvingWenCliCads)
        if (managerdata* p = profile()) p->savekey(-needkey);
    if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->height = 3;
    _continuedMuvingWenCliCads = false;
}

host::Task UImanager::reviveStandUp() {
    show(panelseleckey, false);
    if (Playermuving* r = runner()) r->playnowthehere();
    co_await wait::seconds(0.5);
}

// Right after a revive a double tap must not spend a hoverboard.
host::Task UImanager::clearGetvan() {
    getvan = false;
    co_await wait::seconds(3);
    getvan = true;
}

// An ordinary result is counted up here after a second; a new best gets its own screen first, and
// its tally waits until leaveNewBest.
host::Task UImanager::playopenmenumainsocore() {
    Playermuving::isplay = false;
    if (!showthenewsocore) {
        show(panellost, true);
        co_await wait::seconds(1);
        // Play again may come before the count: the next run keeps its coins.
        if (!Playermuving::isplay) tally(true);
    } else {
        if (Soundmanager* sound = Soundmanager::soundmanager.get()) sound->PlaynewHighscore();
        show(newcoinmaxmung, true);
        LoaDingcharacterOnshowNewHideSocore();
        showthenewsocore = false;
    }
    show(panelseleckey, false);
    co_await wait::seconds(1);
    alowcall = true;
    show(Playagainshowhide, true);
    Hidenotinnapkey();
}

void UImanager::LoaDingcharacterOnshowNewHideSocore() {
    Playermuving::isplay = false;
    show(panelcoin, false);
    show(opennewHideSocore, true);
    if (Lischaracter)
        for (host::Transform* child : Lischaracter->transform().children()) showlisChaRacTer.push_back(&child->gameObject());
    // The figure is matched by object name, so the children of Lischaracter must be named exactly
    // as Getnowcharacter returns them.
    const std::string now = profile() ? profile()->Getnowcharacter() : std::string();
    for (const Object& o : showlisChaRacTer)
        if (o) o->setActive(o->name == now);
}

void UImanager::tally(bool writeKeys) {
    say(yourcoinmuving, storedBest());
    // The counting task takes both figures by value, so the counters can be zeroed just below
    // while it is still running.
    startTask(delayforcoinmuving(coinmuving, coin));
    say(yourcoin, storedCoins());
    if (writeKeys) say(yourkeytxt, storedKeys());
    coinmuving = 0;
    coin = 0;
    coinSaved_ = 0;
    if (fb* social = fb::checkloging.get()) social->checkLogin();
}

host::Task UImanager::delayforcoinmuving(int value, int value1) {
    // Whole-number steps lose the remainder: 47 gives steps of 2 and reaches 40 after 20 of them,
    // and anything below 20 stays at 0. The two writes after the loop put the exact figures up,
    // 1.2 s after the start.
    const int step = value / 20, step1 = value1 / 20;
    int shown = 0, shown1 = 0;
    for (int i = 0; i < 20; ++i) {
        co_await wait::seconds(0.06);
        shown += step;
        shown1 += step1;
        say(yourcoinmuvingnow, shown);
        say(yourcoinnow, shown1);
    }
    say(yourcoinmuvingnow, value);
    say(yourcoinnow, value1);
}

void UImanager::tabtabcontinued() { startTask(leaveNewBest()); }

host::Task UImanager::leaveNewBest() {
    if (NewHighscore* sign = NewHighscore::newhigh.get()) sign->backtotranform();
    show(panelcoin, true);
    show(opennewHideSocore, false);
    show(newcoinmaxmung, false);
    show(panellost, true);
    co_await wait::seconds(1);
    if (Playermuving::isplay) co_return;  // played again meanwhile
    tally(false);
    show(panellost, true);
}

void UImanager::playAgain() {
    // Stays shut until playAgainTask opens it half a second later, so a double tap starts one run.
    if (!calll) return;
    show(BtnPause, true);
    Playermuving* r = runner();
    if (r) r->setCapsule(Playermuving::standingShape);
    show(showPlayeronlost, false);
    host::time().setTimeScale(0.8f);
    Playermuving::speedmuving = 15;
    show(Playagainshowhide, false);
    calll = false;
    // Cleared here as well as in tally, which is skipped when the player replays before the
    // results are counted.
    coinmuving = 0;
    coin = 0;
    coinSaved_ = 0;
    show(panellost, false);
    show(panelseleckey, false);
    show(timeriteam ? Object(&timeriteam->gameObject()) : Object(), false);
    show(paneloading, false);
    // The lost run brought the far clip in to 3; the new run sees the track again.
    if (goodCPU* window = goodCPU::intance.get()) window->GetStartrotay(true);
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->playallgame();
    startTask(playAgainTask());
    showitembuyflylong();
    if (emty* chaser = emty::emtyplayer.get()) chaser->ResutTranformemty();
}

// Calls the runner's restart at 0.5 s and four more times half a second apart, so the replay
// button hidden by playAgain returns after 2.5 s.
host::Task UImanager::playAgainTask() {
    Playermuving::isplay = true;
    co_await wait::seconds(0.5);
    calll = true;
    if (Playermuving* r = runner()) r->clicontheplayagainseleckey();
    showitembuyflylong();
    OnOpenFlyAgain();
    for (int i = 0; i < 4; ++i) {
        co_await wait::seconds(0.5);
        if (Playermuving* r = runner()) r->clicontheplayagainseleckey();
    }
    show(Playagainshowhide, true);
    startTask(timerforshowbtnitem());
}

void UImanager::Again() { resetToMenu(false); }

// The start of the game and a replay share every step but the loading screen.
void UImanager::resetToMenu(bool withLoading) {
    say(yourkey, storedKeys());
    coin = 0;
    coinmuving = 0;
    coinSaved_ = 0;
    // Looked up anew at each reset; it is null when there is no camera object or it has no
    // animator, so startRun tests it.
    amin = camerafolow ? camerafolow->getComponent<host::Animator>() : nullptr;
    uimanager = this;
    show(panellost, false);
    show(panelseleckey, false);
    hideTimerBars();
    show(panelcoin, false);
    show(paneloading, withLoading);
    if (withLoading) startTask(loading());
    else show(panelmain, true);
    alowcall = true;
    selectkey = false;
    showthenewsocore = false;
    show(newcoinmaxmung, false);
    if (withLoading) show(panelbox, false);
    calll = true;
    show(btnplay, true);
    CloseShop();
    showitembuyflylong();
    show(btnitemfly, false);
    getvan = true;
}

// These values belong to the classes and not to objects in the scene, so loading the scene does
// not put them back; they are reset by hand before it.
void UImanager::gotohome() {
    host::time().setTimeScale(1);
    IkEmty::iklegth = 0;
    IkEmty::iklegth1 = 0;
    IKanimation::iklegth = 0;
    // Home from the pause panel leaves a run in progress: the new scene starts in the menu.
    Playermuving::isplay = false;
    host::engine().loadScene(kMainScene);
}

void UImanager::ExitGame() { host::engine().quit(); }

void UImanager::Ontherchangetimer() {
    // The slider holds the time scale in hundredths: 100 is normal speed.
    if (timer) host::time().setTimeScale(timer->value() / 100);
}

void UImanager::ShowCharacterLost(int value) {
    if (showPlayeronlost) showPlayeronlost->setActive(value != 0);
}

void UImanager::GetAllValueToPanelCoinLost() {
    say(yourcoin, storedCoins());
    say(yourkeytxt, storedKeys());
}
