#include "boost/Itemmaxspeed.h"

#include <string>

#include "boost/TagGroups.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "runstate/Tags.h"
#include "track/Makesupway.h"

namespace {

host::GameObject* firstChild(host::GameObject& o) {
    return o.transform().childCount() > 0 ? &o.transform().child(0).gameObject() : nullptr;
}

host::BoxCollider* childBox(host::GameObject& clone) {
    host::GameObject* c = firstChild(clone);
    return c ? c->getComponent<host::BoxCollider>() : nullptr;
}

// The body's box fits the child's model, as a collider added to a model does.
void fitToModel(host::BoxCollider& box, host::GameObject& child) {
    auto* look = child.getComponent<host::MeshRenderer>();
    if (!look || !look->mesh) return;
    const host::vec3 lo = look->mesh->boundsMin(), hi = look->mesh->boundsMax();
    box.setCenter((lo + hi) * 0.5f);
    box.setSize(glm::max(hi - lo, host::vec3(0.05f)));
}

} // namespace

const host::Template& Itemmaxspeed::wreckFor(std::string_view rootName) const {
    if (rootName == names::tauchet1Clone) return createship1;
    if (rootName == names::tauchetdiClone) return taudi;
    if (rootName == names::toaClone) return taucat;
    if (rootName == names::thanhchancaolonClone) return thanhchancao;
    if (rootName == names::thanhchancaoClone) return thanhcahnthap;
    if (rootName == names::thanhchanthapClone) return thanhchanvua;
    if (rootName == names::pCylinder14Clone) return cotdien;
    return createship;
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
    if (!boosttags::isObstacle(tag) || o.name == names::checkleft || o.name == names::checkrigh) return;
    const host::Template& t = wreckFor(root.name);
    if (t) {
        host::GameObject& clone = host::scene().instantiate(t, o.transform().position(), o.transform().rotation());
        // The wreck's own body owns its task: the task ends with the wreck.
        auto& body = clone.addComponent<host::Rigidbody>();
        body.startTask(wreck(&clone));
    }
    root.setActive(false);
}

host::Task Itemmaxspeed::wreck(host::Ref<host::GameObject> clone) {
    host::GameObject& w = *clone;
    auto* body = w.getComponent<host::Rigidbody>();
    body->setUseGravity(true);
    body->setFreezeRotation(false);
    // A shell beside the runner: where they meet, the wreck gives way.
    body->setMass(kWreckMass);
    if (host::GameObject* child = firstChild(w)) {
        auto& box = child->addComponent<host::BoxCollider>();
        fitToModel(box, *child);
        box.setEnabled(false);
    }
    host::Random& rnd = host::random();
    const host::vec3 turn(static_cast<float>(rnd.rangeExclusive(-20, 20)), static_cast<float>(rnd.rangeExclusive(-20, 20)),
                          static_cast<float>(rnd.rangeExclusive(-20, 20)));
    w.transform().rotate(turn);
    body->setVelocity(host::vec3(static_cast<float>(rnd.rangeExclusive(-8, 8)), static_cast<float>(rnd.rangeExclusive(10, 30)),
                                 static_cast<float>(rnd.rangeExclusive(50, 70))));

    co_await host::wait::seconds(0.5);
    if (!clone) co_return;
    if (host::BoxCollider* box = childBox(*clone)) box->setEnabled(true);

    co_await host::wait::seconds(1.5);
    if (clone && clone->transform().childCount() > 0) {
        if (host::BoxCollider* box = childBox(*clone)) box->setEnabled(false);
        if (auto* b = clone->getComponent<host::Rigidbody>()) b->setVelocity(host::vec3(0, -5, 0));
    }

    co_await host::wait::seconds(1);
    if (clone) host::scene().destroy(*clone);
}
