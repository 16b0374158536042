/*
 * Turns obstacles touched during a dash into flung wrecks. A trigger contact picks a template by
 * the obstacle's root name, takes a wreck from the pool, starts its flight as a coroutine on the
 * wreck's body and switches the obstacle off. The flight returns the wreck to the pool 3 s later,
 * so prewarm should run before the first smash if none is to be built mid-run.
 */
#include "boost/Itemmaxspeed.h"

#include <string>

#include "boost/TagGroups.h"
#include "platform/physics/Physics.h"
#include "runstate/Tags.h"
#include "track/Makesupway.h"

namespace {

struct Named {
    std::string_view root;
    host::Template Itemmaxspeed::*wreck;
    int built;  // at scene start: a little over the most seen in the air at once in autopilot runs
};
// Any other root, "tauchet2(Clone)" too, takes createship.
constexpr int kOtherRoots = 20;
// Choice, prewarming and the total all read this table, so a new kind needs only a row here.
const Named kWrecks[] = {
    {names::tauchet1Clone, &Itemmaxspeed::createship1, 20},
    {names::tauchetdiClone, &Itemmaxspeed::taudi, 8},
    {names::toaClone, &Itemmaxspeed::taucat, 8},
    {names::thanhchancaolonClone, &Itemmaxspeed::thanhchancao, 10},
    {names::thanhchancaoClone, &Itemmaxspeed::thanhcahnthap, 8},
    {names::thanhchanthapClone, &Itemmaxspeed::thanhchanvua, 8},
    {names::pCylinder14Clone, &Itemmaxspeed::cotdien, 8},
};

} // namespace

// The whole name must match: "tauchet1" without "(Clone)" falls through to createship.
const host::Template& Itemmaxspeed::wreckFor(std::string_view rootName) const {
    for (const Named& n : kWrecks)
        if (rootName == n.root) return this->*n.wreck;
    return createship;
}

void Itemmaxspeed::prewarm() {
    pool_.reserve(createship, kOtherRoots);
    for (const Named& n : kWrecks) pool_.reserve(this->*n.wreck, n.built);
}

// 20 for createship plus 20 + 8 + 8 + 10 + 8 + 8 + 8 from the table makes 90.
int Itemmaxspeed::wrecksBuiltAtStart() {
    int n = kOtherRoots;
    for (const Named& k : kWrecks) n += k.built;
    return n;
}

void Itemmaxspeed::onTriggerEnter(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    // Copies: destroying or deactivating below may change what these point at.
    const std::string tag = o.tag;
    host::GameObject& root = o.transform().root().gameObject();
    if (tag == tags::baycao || tag == tags::bay) {
        Makesupway::removePickup(root);
        return;
    }
    // The two side checkers are skipped by name even if their tag counts as an obstacle.
    if (!boosttags::isObstacle(tag) || o.name == names::checkleft || o.name == names::checkrigh) return;
    const host::Template& t = wreckFor(root.name);
    // With no template set the obstacle still vanishes, just without a wreck. The wreck starts at
    // the touched part, not at the root.
    if (t) fling(t, o.transform().position(), o.transform().rotation());
    root.setActive(false);
}

host::GameObject& Itemmaxspeed::fling(const host::Template& kind, const host::vec3& at, const host::quat& rot) {
    host::GameObject& w = pool_.take(kind, at, rot);
    // The wreck's own body owns its flight: the flight ends with the wreck.
    w.getComponent<host::Rigidbody>()->startTask(flight(&w));
    return w;
}

// The wreck can be gone after any wait, so the reference is tested again each time.
host::Task Itemmaxspeed::flight(host::Ref<host::GameObject> wreck) {
    host::GameObject& w = *wreck;
    auto* body = w.getComponent<host::Rigidbody>();
    body->setUseGravity(true);
    body->setFreezeRotation(false);
    // A shell beside the runner: where they meet, the wreck gives way.
    body->setMass(kWreckMass);
    // Off for the first 0.5 s, while the wreck leaves the obstacle's place.
    if (host::BoxCollider* box = WreckPool::box(w)) box->setEnabled(false);
    host::Random& rnd = host::random();
    const host::vec3 turn(static_cast<float>(rnd.rangeExclusive(-20, 20)), static_cast<float>(rnd.rangeExclusive(-20, 20)),
                          static_cast<float>(rnd.rangeExclusive(-20, 20)));
    w.transform().rotate(turn);
    body->setVelocity(host::vec3(static_cast<float>(rnd.rangeExclusive(-8, 8)), static_cast<float>(rnd.rangeExclusive(10, 30)),
                                 static_cast<float>(rnd.rangeExclusive(50, 70))));

    co_await host::wait::seconds(0.5);
    if (!wreck) co_return;
    if (host::BoxCollider* box = WreckPool::box(*wreck)) box->setEnabled(true);

    co_await host::wait::seconds(1.5);
    // At 2 s the box goes off again and the forward speed is replaced by a drop of 5, so the wreck
    // sinks away. One that has lost its children skips this but is still put back.
    if (wreck && wreck->transform().childCount() > 0) {
        if (host::BoxCollider* box = WreckPool::box(*wreck)) box->setEnabled(false);
        if (auto* b = wreck->getComponent<host::Rigidbody>()) b->setVelocity(host::vec3(0, -5, 0));
    }

    co_await host::wait::seconds(1);
    if (wreck) WreckPool::putBack(*wreck);
}
