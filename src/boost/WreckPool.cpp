#include "boost/WreckPool.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Where the pool's new wrecks take their first physics step: far under the
// track, in a row wide enough that none touches another.
constexpr float kWarmDepth = -1000;
constexpr float kWarmSpacing = 20;
// More places than the pool builds at scene start.
constexpr int kWarmSlots = 256;

host::GameObject* firstChild(host::GameObject& o) {
    return o.transform().childCount() > 0 ? &o.transform().child(0).gameObject() : nullptr;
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

host::BoxCollider* WreckPool::box(host::GameObject& wreck) {
    host::GameObject* c = firstChild(wreck);
    return c && !c->destroying() ? c->getComponent<host::BoxCollider>() : nullptr;
}

void WreckPool::putBack(host::GameObject& wreck) {
    if (box(wreck)) wreck.setActive(false);
    else host::scene().destroy(wreck);
}

WreckPool::Kind& WreckPool::kindOf(const host::Template& t) {
    for (Kind& k : kinds_)
        if (k.tpl == &t) return k;
    kinds_.push_back(Kind{&t, {}});
    return kinds_.back();
}

host::GameObject& WreckPool::make(const host::Template& kind, const host::vec3& at, const host::quat& rot) {
    host::GameObject& w = host::scene().instantiate(kind, at, rot);
    w.addComponent<host::Rigidbody>();
    if (host::GameObject* child = firstChild(w)) {
        auto& b = child->addComponent<host::BoxCollider>();
        fitToModel(b, *child);
        b.setEnabled(false);
    }
    return w;
}

host::GameObject& WreckPool::take(const host::Template& kind, const host::vec3& at, const host::quat& rot) {
    Kind& k = kindOf(kind);
    // Wrecks the scene destroyed meanwhile drop out.
    std::erase_if(k.wrecks, [](const Wreck& w) { return !w.object; });
    for (Wreck& w : k.wrecks) {
        host::GameObject& o = *w.object;
        if (o.activeSelf() || !box(o)) continue;
        // Placed before it is switched on, so that its body joins the world where it now lies.
        o.transform().setPosition(at);
        o.transform().setRotation(rot);
        o.setActive(true);
        w.warming = false;
        return o;
    }
    host::GameObject& o = make(kind, at, rot);
    k.wrecks.push_back(Wreck{&o, false});
    return o;
}

void WreckPool::reserve(const host::Template& kind, int count) {
    if (!kind) return;
    Kind& k = kindOf(kind);
    std::erase_if(k.wrecks, [](const Wreck& w) { return !w.object; });
    int whole = 0;
    for (const Wreck& w : k.wrecks) whole += box(*w.object) != nullptr;
    for (int n = whole; n < count; ++n) {
        const float x = kWarmSpacing * static_cast<float>(warmSlot_);
        // A wreck warms for one step only, so the row's places come round again.
        warmSlot_ = (warmSlot_ + 1) % kWarmSlots;
        host::GameObject& o = make(kind, host::vec3(x, kWarmDepth, 0), host::quat(1, 0, 0, 0));
        auto* body = o.getComponent<host::Rigidbody>();
        body->setUseGravity(false);
        if (host::BoxCollider* b = box(o)) b->setEnabled(true);
        k.wrecks.push_back(Wreck{&o, true});
        body->startTask(warmUp(&o));
    }
}

host::Task WreckPool::warmUp(host::Ref<host::GameObject> wreck) {
    co_await host::wait::physicsStep();
    if (!wreck) co_return;
    if (host::BoxCollider* b = box(*wreck)) b->setEnabled(false);
    wreck->setActive(false);
}

int WreckPool::flying() const {
    int n = 0;
    for (const Kind& k : kinds_)
        for (const Wreck& w : k.wrecks)
            if (w.object && !w.warming && w.object->activeSelf()) ++n;
    return n;
}

int WreckPool::waiting() const {
    int n = 0;
    for (const Kind& k : kinds_)
        for (const Wreck& w : k.wrecks)
            if (w.object && !w.object->activeSelf()) ++n;
    return n;
}
