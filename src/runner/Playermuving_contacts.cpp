// What the runner does when it touches something, told apart by tag: landings,
// side bumps, head-on deaths, the catch, coins, pickups and zones.
#include <algorithm>

#include "boost/Slideraxspeed.h"
#include "cameras/Camerafolow.h"
#include "cameras/Perencamera.h"
#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "flow/UImanager.h"
#include "runner/IKanimation.h"
#include "runner/Playermuving.h"
#include "runstate/Lanes.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"
#include "runstate/managerdata.h"
#include "sound/Soundmanager.h"
#include "track/Chekdestroi.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;

namespace {
// Solid parts that a runner bumps into from the side.
bool isSideObstacle(const std::string& tag) {
    // A tag listed here gets the whole side reaction in onCollisionEnter: the throw back, the
    // board check and, with no flight on, the stumble. A new solid part that should act the same
    // way needs its tag added here.
    return tag == tags::ship || tag == tags::shipnotdie || tag == tags::thanhchan || tag == tags::cau;
}

Soundmanager* sound() { return Soundmanager::soundmanager.get(); }

// Zones and deaths share this one value: 0 inside a dowleft zone, 1 inside a backmap zone, 3 on
// leaving either and on dying.
void setCameraHeight(float h) {
    if (Perencamera* cam = Perencamera::managerscen.get()) cam->height = h;
}

void shakeCamera() {
    if (Camerafolow* cam = Camerafolow::camfolowplayer.get()) cam->startTask(cam->Effect());
}

// Runs f with the UI when there is one and drops the call otherwise, so the lambdas passed in need
// no null check of their own.
template <class F> void withFlow(F f) {
    if (UImanager* ui = UImanager::uimanager.get()) f(*ui);
}
} // namespace

// Works in stages: landing, the cut-off for height, then the reactions by tag. One contact can
// pass through several of them; a ship is a landing, a side bump and perhaps a stumble, so the
// order of the blocks matters.
void Playermuving::onCollisionEnter(const host::Collision& c) {
    // A copy: the handler may destroy the other object.
    const std::string tag = c.gameObject.tag;
    if (tag == tags::speeditem) host::scene().destroy(c.gameObject);
    // Any solid contact is a landing.
    alowjupm = true;
    // Out of a run a contact still counts as a landing, but goes no further unless IntheuseingItem
    // is set.
    if (!isplay && !Slideraxspeed::IntheuseingItem) return;
    // While delayleftright is up, Muvingleft and Muvingright refuse to start from a runner already
    // at or past an outer lane. A contact below height 5 lifts that ban.
    if (position().y < 5) delayleftright = false;
    setFlag(anim::down, true);
    // Jump starts the chaser's jump along with the runner's, and runamin ends both.
    if (tag == tags::wall) runamin();
    // Flight height: obstacles below do not matter.
    if (position().y >= 7) return;
    if (tag == tags::mai) {
        runamin();
        Manageritem::baycoin = false;
    }

    const bool side = isSideObstacle(tag);
    if (tag == tags::die) {
        if (Soundmanager* s = sound()) s->PlayPoliceSound();
        // Either flight flag lets the runner pass a deadly part; the siren above has sounded by
        // then.
        if (!Manageritem::baylongcoin && !Manageritem::baycoin) {
            if (downvan) downvan->setActive(false);
            if (Manageritem::van) {
                startTask(checkhaveitemvan());
            } else {
                ExitAllItem();
                shakeCamera();
                // Has to be read before callChaser, because a catch in there clears isplay and the
                // difference is the one sign of it.
                const bool wasPlaying = isplay;
                callChaser();
                // With the chaser close the stumble above is already a catch, which has
                // died and reported the loss; reporting it twice would count the run twice.
                if (!(wasPlaying && !isplay)) enterthedie();
            }
        }
    }
    if (side) {
        shakeCamera();
        startTask(delayanimationwentouchtheship());
        setVelocity(vec3(0));
        // Throws the runner back the way he came. lastvectoryx is the sideways speed of the last
        // lane change, so a change made at 20 comes back at -20.
        setVelocity(vec3(-lastvectoryx, 0, 0));
        // The sign tells on which side of poinstart the runner is. After a move towards larger x
        // the right-hand task brings him down to poinstart; at zero there is no way back to watch.
        if (lastvectoryx > 0) startTask(backlastpositionright());
        else if (lastvectoryx < 0) startTask(backlastpositionleft());
        // Makes CheckStop give up the lane change at its next check. Without it, CheckStop would
        // see the sideways speed drop and push the runner into the obstacle again.
        touchtheship = true;
    }
    if (side || tag == tags::headship) {
        Manageritem::baylongcoin = false;
        // Waits for the sideways speed to die down, then snaps to the nearest lane centre, so it
        // can be started while the throw back is still under way.
        if (!Manageritem::van) startTask(backtotruposison());
        if (side) startTask(checkhaveitemvan());
    }
    if (tag == tags::upcamera) {
        backtodie();
        // Gravity stays off for as long as the contact lasts; onCollisionExit turns it on again
        // for the same tag.
        if (rb) rb->setUseGravity(false);
    }
    // Stumble. The chaser's short block keeps a burst of contacts with one train
    // from counting twice.
    if (side && !Manageritem::baylongcoin && !Manageritem::baycoin && emty::emtyplayer && emty::alowcallhere) {
        if (Soundmanager* s = sound()) s->PlayPoliceSound();
        if (!Manageritem::van) callChaser();
    }
}

// Repeats the landing while contact lasts. A jump that never left the surface brings no new enter
// event, and alowjupm, cleared by Jump, would otherwise stay down.
void Playermuving::onCollisionStay(const host::Collision& c) {
    const std::string& tag = c.gameObject.tag;
    if (tag == tags::wall || tag == tags::headship) {
        alowjupm = true;
        runamin();
    }
    if (tag == tags::taungang) backtodie();
}

void Playermuving::onCollisionExit(const host::Collision& c) {
    if (c.gameObject.tag == tags::upcamera && rb) rb->setUseGravity(true);
}

// startatact may itself catch the runner and end the run, so a caller that goes on to report a
// death must compare isplay before and after.
void Playermuving::callChaser() {
    emty* chaser = emty::emtyplayer.get();
    if (!chaser) return;
    chaser->startatact();
    chaser->startTask(chaser->alowcalltheactact());
    chaser->startTask(chaser->animationrunplay());
}

// Watches the throw back after a move towards larger x and stops it at poinstart. The 1000 polls
// bound the wait if the body gets stuck, and the speed is dropped in that case too.
host::Task Playermuving::backlastpositionright() {
    for (int polls = 0; polls < 1000; ++polls) {
        co_await wait::seconds(0.001);
        vec3 p = position();
        // A fast frame can carry the body past its goal. With poinstart at 0, a reading of -0.2 is
        // clamped to 0, written back, and then meets the end test below exactly.
        const float x = std::clamp(p.x, poinstart, poinstart + lanes::width);
        if (x != p.x) {
            p.x = x;
            setPosition(p);
        }
        if (p.x <= poinstart) break;
    }
    setVelocity(vec3(0));
}

// The mirror case, for a move towards smaller x: the runner comes back upwards and the range lies
// below poinstart.
host::Task Playermuving::backlastpositionleft() {
    for (int polls = 0; polls < 1000; ++polls) {
        co_await wait::seconds(0.001);
        vec3 p = position();
        const float x = std::clamp(p.x, poinstart - lanes::width, poinstart);
        if (x != p.x) {
            p.x = x;
            setPosition(p);
        }
        if (p.x >= poinstart) break;
    }
    setVelocity(vec3(0));
}

host::Task Playermuving::delayanimationwentouchtheship() {
    setFlag(anim::touchship, true);
    co_await wait::seconds(0.1);
    setFlag(anim::touchship, false);
}

void Playermuving::enterthedie() {
    setVelocity(vec3(0));
    setCameraHeight(3);
    isplay = false;
    if (emty* chaser = emty::emtyplayer.get()) chaser->OnanimationCash();
    withFlow([](UImanager& ui) { ui.Lost(); });
    setDeathFlags();
}

// Ends the run as enterthedie does, but neither stops the body nor calls Lost, so no loss is
// reported from here.
void Playermuving::Enterdieinfart() {
    setCameraHeight(3);
    isplay = false;
    if (emty* chaser = emty::emtyplayer.get()) chaser->OnanimationCash();
    setDeathFlags();
}

void Playermuving::setDeathFlags() {
    setFlag(anim::die, true);
    setFlag(anim::jump, false);
    setFlag(anim::cut, false);
    setFlag(anim::again, false);
}

void Playermuving::backtodie() {
    if (checkdie) checkdie->transform().setPosition(position());
}

// Leaves the cash flag up when it ends; Jump and OurtCut take it down.
host::Task Playermuving::OntheCasth() {
    setFlag(anim::cash, true);
    co_await wait::frame();
}

// Moves the model and leaves the body where it is. A body at (0, 1, 50) puts the model at (-0.5,
// 0, 49.4), turned half round.
void Playermuving::Inthecatch() {
    if (!playermodol) return;
    const vec3 p = position();
    playermodol->transform().setEulerAngles(vec3(0, 180, 0));
    playermodol->transform().setPosition(vec3(p.x - 0.5f, p.y - 1, p.z - 0.6f));
}

// Sets the death pose again ten times, 0.1 s apart. The isplay test ends it as soon as a run is
// on, or the pose would be forced on a running figure.
host::Task Playermuving::DelaytoFixAnimation() {
    for (int i = 0; i < 10; ++i) {
        if (isplay) co_return;
        setFlag(anim::cut, true);
        setFlag(anim::die, true);
        setFlag(anim::again, false);
        co_await wait::seconds(0.1);
    }
}

void Playermuving::gamelost() {
    if (animationPlayer) setFlag(anim::die, true);
    isplay = false;
}

void Playermuving::Chết_Rồi() {
    IkEmty::iklegth = 0;
    IkEmty::iklegth1 = 0;
    IKanimation::iklegth = 0;
    isplay = false;
}

// What touching each trigger does, by its tag.
const Playermuving::TriggerHandler Playermuving::kTriggerHandlers[] = {
    {tags::backmap, false, &Playermuving::enterBackmap},
    {tags::down, false, &Playermuving::enterDown},
    {tags::dowleft, false, &Playermuving::enterDowleft},
    {tags::coin, true, &Playermuving::takeCoin},
    {tags::iteamgiay, true, &Playermuving::takeSneakers},
    {tags::x2coin, true, &Playermuving::takeDoubleCoins},
    {tags::namcham, true, &Playermuving::takeMagnet},
    {tags::bay, true, &Playermuving::takeJetpack},
    {tags::hopqua, true, &Playermuving::takeMysteryBox},
    {tags::key, true, &Playermuving::takeKey},
    {tags::baycao, true, &Playermuving::takeLongFlight},
    {tags::van, true, &Playermuving::takeBoard},
};

void Playermuving::onTriggerEnter(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    // The head and the capsule overlap: a pickup touching both reports twice in
    // one physics step, and would be taken twice.
    const std::uint64_t step = host::time().physicsSteps();
    if (step != triggersStep) {
        triggersStep = step;
        triggersThisStep.clear();
    }
    for (const host::Ref<host::GameObject>& seen : triggersThisStep)
        if (seen.get() == &o) return;
    // Noted before the tag is looked up, so a second report in this step is dropped whatever the
    // first one led to.
    triggersThisStep.emplace_back(&o);
    // Out of a run (put back after a loss, in the menu) nothing is collected: the
    // coins and pickups lying there belong to the next run.
    for (const TriggerHandler& h : kTriggerHandlers) {
        if (o.tag != h.tag) continue;
        // Zones have inRunOnly false and keep working out of a run; coins and pickups stop here
        // untouched.
        if (h.inRunOnly && !isplay) return;
        (this->*h.handle)(o);
        return;
    }
}

// Gives the object up as its last step, so a handler that needs something from the pickup reads it
// before calling this.
void Playermuving::takePickup(host::GameObject& o) {
    startTask(EffectWenHavaeItem());
    if (Soundmanager* s = sound()) s->Getitemplay();
    Makesupway::removePickup(o);
}

void Playermuving::enterBackmap(host::GameObject&) {
    setCameraHeight(1);
    if (Makesupway* track = Makesupway::makemap.get()) track->startTask(track->CreaTeCoinInmap5());
}

void Playermuving::enterDown(host::GameObject&) { setFlag(anim::jump, true); }

void Playermuving::enterDowleft(host::GameObject&) { setCameraHeight(0); }

void Playermuving::takeCoin(host::GameObject& o) {
    if (Soundmanager* s = sound()) s->PlayCoinSound();
    if (o.name == names::coinend) startTask(exitdelaydestroiitem());
    if (o.name == names::coinendtem2) startTask(exitdelaydestroiitemlong());
    // Deactivated, not destroyed: the pool hands the coin out again.
    o.setActive(false);
    if (auto* spin = o.getComponent<Chekdestroi>()) spin->setEnabled(false);
    if (o.transform().childCount() > 0) o.transform().child(0).gameObject().setActive(false);
    // Counted after the end-coin tests above, so a coin that starts an exit task still pays: 1, or
    // 2 while x2coin is on.
    UImanager::coin += Manageritem::x2coin ? 2 : 1;
    if (Slideraxspeed* meter = Slideraxspeed::instance.get()) meter->Getvalue();
}

// Calls removePickup directly, so the effect and sound of takePickup are not started from here.
void Playermuving::takeSneakers(host::GameObject& o) {
    GetGiay();
    Makesupway::removePickup(o);
    withFlow([](UImanager& ui) { ui.startTask(ui.delayslideritemgiay(0)); });
}

void Playermuving::takeDoubleCoins(host::GameObject& o) {
    takePickup(o);
    withFlow([](UImanager& ui) { ui.startTask(ui.delayslideritemx2(0)); });
}

void Playermuving::takeMagnet(host::GameObject& o) {
    GetIkmagnet();
    Makesupway::removePickup(o);
    withFlow([](UImanager& ui) { ui.startTask(ui.delayslideritemhut(0)); });
}

void Playermuving::takeJetpack(host::GameObject& o) {
    // Both flights clear allowcall. A jetpack touched while it is down is left in place, not used
    // up.
    if (!allowcall) return;
    // Read before takePickup gives the object up. A jetpack at z 200 passes 240 to the coin task
    // below.
    const float z = o.transform().position().z;
    takePickup(o);
    IKanimation::iklegth = 1;
    IKanimation::iklegth1 = 1;
    setVelocity(vec3(0));
    allowcall = false;
    startTask(delaydestroiitem());
    if (Makesupway* track = Makesupway::makemap.get()) track->startTask(track->creacoinforitemfly(z + 40));
    // From here on Jump and the roll do nothing, and deadly parts no longer kill.
    Manageritem::baycoin = true;
}

void Playermuving::takeMysteryBox(host::GameObject& o) {
    Manageritem::box = true;
    takePickup(o);
}

void Playermuving::takeKey(host::GameObject& o) {
    if (managerdata* profile = managerdata::manager.get()) profile->savekey(1);
    takePickup(o);
}

void Playermuving::takeLongFlight(host::GameObject& o) {
    setFlag(anim::van, false);
    if (Makesupway* track = Makesupway::makemap.get())
        track->startTask(track->createcoinforitemflylong(o.transform().position().z + 50));
    // A long flight taken during a jetpack flight replaces it.
    if (Manageritem::baycoin) {
        Manageritem::baycoin = false;
        if (IKanimation* ik = IKanimation::IKMAGNET.get()) ik->Deleteikbay();
        setFlag(anim::bay, false);
        if (rb) {
            rb->setMass(1);
            rb->setUseGravity(false);
        }
        if (baycao) baycao->setActive(false);
    }
    // Keeps a jetpack from being taken on top of this flight; the long flight itself does not test
    // the flag.
    allowcall = false;
    takePickup(o);
    startTask(delaydestroiitemlong());
}

void Playermuving::takeBoard(host::GameObject& o) {
    takePickup(o);
    if (managerdata* profile = managerdata::manager.get()) profile->savevan(1);
    startTask(delayfordestroiitemmain());
}

void Playermuving::onTriggerStay(host::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // Set again while the runner stays inside, since leaving an overlapping dowleft zone puts the
    // height back to 3.
    if (tag == tags::backmap) setCameraHeight(1);
    if (tag == tags::coin && isplay) host::scene().destroy(other.gameObject());
}

void Playermuving::onTriggerExit(host::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == tags::backmap || tag == tags::dowleft) setCameraHeight(3);
    if (tag == tags::coin && isplay) host::scene().destroy(other.gameObject());
}
