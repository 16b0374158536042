// The runner between runs: menu pose, the run-start turn, restart, revive on the
// spot, pause and resume, and the selected character's model.
#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "chaser/IkEmty.h"
#include "chaser/emty.h"
#include "runner/Playermuving.h"
#include "runstate/Lanes.h"
#include "runstate/Manageritem.h"
#include "runstate/Tags.h"
#include "runstate/managerdata.h"
#include "track/Makesupway.h"
#include "runstate/AnimParams.h"

using host::vec3;
namespace wait = host::wait;

namespace {
void setColliderEnabled(host::GameObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->getComponent<host::Collider>()) c->setEnabled(on);
}

// Putting the runner on the track turns its model from facing the camera to
// facing the run over a fifth of a second, not in one frame. A newer turn
// takes over from an older one.
constexpr float kTurnSeconds = 0.2f;
int turnGeneration = 0;

host::Task turnModel(host::Ref<host::GameObject> model, host::quat to) {
    const int mine = ++turnGeneration;
    const host::quat from = model->transform().rotation();
    for (float t = 0; model && mine == turnGeneration; co_await wait::frame()) {
        t = std::min(t + host::time().deltaTime() / kTurnSeconds, 1.0f);
        model->transform().setRotation(glm::slerp(from, to, t));
        if (t >= 1) break;
    }
}
} // namespace

void Playermuving::playagainanimation() {
    if (!playermodol) return;
    playermodol->transform().setPosition(menuPose);
    playermodol->transform().setEulerAngles(rotationanimation);
}

void Playermuving::OpenMenu3D() {
    if (animationPlayer) animationPlayer->setEnabled(false);
    playagainanimation();
}

void Playermuving::loadinganimation() {
    if (animationPlayer) animationPlayer->setEnabled(true);
    playagainanimation();
    if (IkEmty* ik = IkEmty::IKMAGNET.get()) ik->sEttaget();
    start();
    loaddatavan();
    setTranformitem();
    startTask(delayFixposition());
}

host::Task Playermuving::delayFixposition() {
    // The model's own animation may still move it for a few frames.
    for (int i = 0; i < 5; ++i) {
        co_await wait::seconds(0.02);
        playagainanimation();
    }
}

host::Task Playermuving::glideModelToBody(float seconds) {
    if (!playermodol || seconds <= 0) co_return;
    const host::Ref<host::GameObject> model = playermodol;
    const vec3 from = model->transform().position();
    // The menu's idle reset must not throw it back mid-way.
    timeagainanimation = 0;
    for (float t = 0; model && model == playermodol && !isplay; co_await wait::frame()) {
        t = std::min(t + host::time().deltaTime() / seconds, 1.0f);
        // Slow to leave, so it stays in view beside the pursuer through the
        // camera move, and met at about the pace the run begins with.
        const float eased = t * t;
        const vec3 body = position() - vec3(0, 1, 0);
        model->transform().setPosition(from + (body - from) * eased);
    }
}

void Playermuving::muvingtomodelonthestart() {
    if (playermodol) {
        // The heading from the menu spot toward the start of the track: the
        // figure glides onto the body meanwhile, and from there the same point
        // lies behind it. Eased like every other turn of the figure.
        host::Transform& t = playermodol->transform();
        const host::quat from = t.rotation();
        const vec3 at = t.position();
        t.setPosition(menuPose);
        t.lookAt(vec3(0, 0.2f, -3.3f));
        const host::quat to = t.rotation();
        t.setPosition(at);
        t.setRotation(from);
        startTask(turnModel(playermodol, to));
    }
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    setFlag(anim::play, true);
}

void Playermuving::putOnTrack() {
    setPosition(vec3(lanes::middle, lanes::groundY, position().z));
    const vec3 at = position();
    posisonanimation = vec3(at.x, at.y - 1, at.z);
    if (checkdie) checkdie->transform().setPosition(at);
    rotationanimation.y = 0;
    if (playermodol) {
        playermodol->transform().setPosition(posisonanimation);
        startTask(turnModel(playermodol, host::eulerToQuat(rotationanimation)));
    }
    if (animationPlayer) animationPlayer->applyRootMotion = false;
}

void Playermuving::intheplaysceenmain() {
    putOnTrack();
    setFlag(anim::play, true);
    setFlag(anim::again, false);
    if (biinhxit1) biinhxit1->setActive(false);
    if (biinhxit2) biinhxit2->setActive(false);
}

host::Task Playermuving::playagain(int vlalue) {
    host::time().setTimeScale(1);
    setFlag(anim::again, false);
    setFlag(anim::play, true);
    setFlag(anim::die, false);

    // How far ahead the track is laid again: at least to the first stretch.
    const vec3 p = position();
    if (p.z < 100) tranformformuvingwendie = glm::distance(p, vec3(0, 0, 100)) + 40;
    else tranformformuvingwendie = Makesupway::checkshowx - p.z + 40;

    Makesupway* track = Makesupway::makemap.get();
    if (track) track->startTask(track->MuvingbackAllemtyWendie());
    Makesupway::backtobehigh = -1;
    putOnTrack();
    if (track && Makesupway::checkshowx > position().z + 30) track->randumtheemty();

    OurtCut();
    const vec3 q = position();
    setPosition(vec3(lanes::middle, q.y + 1, q.z));
    Makesupway::backtobehigh = 1;
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    co_await wait::seconds(0.5);

    if (rb) rb->setUseGravity(true);
    if (capsule) capsule->setEnabled(true);
    setColliderEnabled(head.get(), true);
    if (vlalue == 1) savethetranformcheckformuvingvoin += tranformformuvingwendie + 50;
    else if (vlalue == 0) savethetranformcheckformuvingvoin = position().z;
    if (emty* chaser = emty::emtyplayer.get()) chaser->Agan();
    if (playermodol) playermodol->transform().setEulerAngles(rotationanimation);
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    touchtheship = false;
}

void Playermuving::clicontheplayagainseleckey() {
    setFlag(anim::play, true);
    setFlag(anim::die, false);
    setFlag(anim::again, false);
}

void Playermuving::playnowthehere() {
    setFlag(anim::play, true);
    for (const host::ParamId* f : {&anim::again, &anim::die, &anim::flylong, &anim::van, &anim::bay}) setFlag(*f, false);
    if (animationPlayer) animationPlayer->applyRootMotion = false;
    transform().translate(vec3(0, reviveLift, 0));
    const vec3 p = position();
    if (playermodol) {
        playermodol->transform().setEulerAngles(rotationanimation);
        playermodol->transform().setPosition(vec3(p.x, p.y - 1, p.z));
    }
    if (capsule) capsule->setEnabled(true);
    if (rb) rb->setUseGravity(true);
    touchtheship = false;
}

void Playermuving::OurtCut() { setFlag(anim::cash, false); }

host::Task Playermuving::delayourtcut() {
    for (int i = 0; i < 30 && isplay; ++i) {
        co_await wait::seconds(0.02);
        setFlag(anim::cut, false);
    }
}

void Playermuving::fixanimation() { setFlag(anim::again, true); }

void Playermuving::PauseGame() {
    speedmuving = 0;
    setVelocity(vec3(0));
    if (rb) rb->setUseGravity(false);
    if (animationPlayer) animationPlayer->setEnabled(false);
    if (emty* chaser = emty::emtyplayer.get()) chaser->OnthePause();
}

void Playermuving::ExitPause() {
    if (emty* chaser = emty::emtyplayer.get()) chaser->OntheResume();
    setVelocity(vec3(0));
    if (animationPlayer) animationPlayer->setEnabled(true);
    // The speed-ups earned before the pause are not given back.
    const bool longFlight = Manageritem::baylongcoin;
    if (rb) rb->setUseGravity(!longFlight);
    speedmuving = longFlight ? 28.0f : 15.0f;
}

host::GameObject* Playermuving::GetojectPlayer() {
    managerdata* profile = managerdata::manager.get();
    if (!profile) return nullptr;
    const std::string who = profile->Getnowcharacter();
    for (auto& m : Allplayer)
        if (m && m->name == who) return m.get();
    return nullptr;
}

namespace {
// Puts a sneaker at its foot anchor plus an offset and hangs it there.
void fitSneaker(host::GameObject* shoe, host::GameObject* anchor, const vec3& offset) {
    if (!shoe || !anchor) return;
    shoe->transform().setPosition(anchor->transform().position() + offset);
    shoe->transform().setParent(&anchor->transform());
}

std::string selected(std::string (managerdata::*get)()) {
    managerdata* profile = managerdata::manager.get();
    return profile ? (profile->*get)() : std::string();
}
} // namespace

void Playermuving::setTranformitem() {
    const std::string who = selected(&managerdata::Getnowcharacter);
    for (auto& m : Allplayer) {
        if (!m) continue;
        if (m->name != who) {
            m->setActive(false);
            continue;
        }
        m->setActive(true);
        if (host::GameObject* own = gameObject().findChild(who)) playermodol = own;
        if (who == names::nvchinh) {
            fitSneaker(giayleft.get(), tagettranformgiayleft.get(), vec3(0.2f, 0, 0));
            fitSneaker(giayrigh.get(), tagettranformgiayright.get(), vec3(0.2f, 0, 0));
        } else if (who == names::nvgirl) {
            fitSneaker(giayleft.get(), tagettranformgiayleftgirl.get(), vec3(0.1f, 0, 0));
            fitSneaker(giayrigh.get(), tagettranformgiayrightgirl.get(), vec3(0.1f, -0.03f, 0));
        } else if (who == names::nvgau) {
            fitSneaker(giayleft.get(), tagettranformgiayleftgau.get(), vec3(0.1f, 0, 0));
            if (giayleft && tagettranformgiayleftgau) {
                const vec3 own = giayleft->transform().eulerAngles();
                const float ax = tagettranformgiayleftgau->transform().eulerAngles().x;
                giayleft->transform().setEulerAngles(vec3(ax, own.y, own.z + 30));
            }
            fitSneaker(giayrigh.get(), tagettranformgiayrightgau.get(), vec3(0.2f, 0, 0));
        }
    }
    if (playermodol) animationPlayer = playermodol->getComponent<host::Animator>();
}

void Playermuving::loaddatavan() {
    const std::string board = selected(&managerdata::Getvanuser);
    struct Holder {
        host::Ref<host::GameObject>& parent;
        std::vector<host::Ref<host::GameObject>>& list;
    };
    for (Holder h : {Holder{vantranform, vantranformlist}, Holder{vantranformgau, vantranformlistgau},
                     Holder{vantranformgirl, vantranformlistgirl}, Holder{vantranformdown, vantranformdownlist}}) {
        // Collected afresh each time: every return to the menu calls this twice.
        h.list.clear();
        if (h.parent)
            for (host::Transform* child : h.parent->transform().children()) h.list.emplace_back(&child->gameObject());
        for (auto& b : h.list)
            if (b) b->setActive(b->name == board);
    }
}
