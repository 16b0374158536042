/*
 * Moves pickups between a list of those on the track and a waiting list per template. take reuses
 * a waiting object or clones a new one, and release, behind both ways of giving back, switches it
 * off and files it under its kind again. Objects the scene has destroyed are dropped when they are
 * next met.
 */
#include "track/PickupPool.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "track/Intheitem.h"

namespace track {

// Adding a kind can move the vector's storage, which invalidates earlier Kind references. That is
// why Out stores an index.
PickupPool::Kind& PickupPool::kindOf(const host::Template& t) {
    for (Kind& k : kinds_)
        if (k.tpl == &t) return k;
    kinds_.push_back(Kind{&t, {}});
    return kinds_.back();
}

host::GameObject& PickupPool::take(const host::Template& kind, const host::vec3& at, const host::quat& rot) {
    Kind& k = kindOf(kind);
    const auto index = static_cast<std::size_t>(&k - kinds_.data());
    host::GameObject* o = nullptr;
    while (!o && !k.waiting.empty()) {
        o = k.waiting.back().get();  // null when the scene destroyed it meanwhile
        k.waiting.pop_back();
    }
    if (o) {
        // Placed before it is switched on, so that its collider joins the world where it now lies.
        o->transform().setPosition(at);
        o->transform().setRotation(rot);
        o->setActive(true);
    } else {
        o = &host::scene().instantiate(kind, at, rot);
    }
    out_.push_back(Out{o, index});
    return *o;
}

void PickupPool::release(std::size_t i) {
    // Copied first, because the erase shifts later entries into this slot.
    const Out entry = out_[i];
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(i));
    host::GameObject* o = entry.object.get();
    if (!o) return;
    o->setActive(false);
    // As the template has it: the activation window switches the behaviour on near the runner.
    if (auto* behaviour = o->getComponent<Intheitem>()) behaviour->setEnabled(false);
    kinds_[entry.kind].waiting.push_back(entry.object);
}

bool PickupPool::giveBack(host::GameObject& o) {
    for (std::size_t i = 0; i < out_.size(); ++i)
        if (out_[i].object.get() == &o) {
            release(i);
            return true;
        }
    return false;
}

void PickupPool::giveBackBefore(float z) {
    // Runs from the back, so an erase moves only entries already checked: dropping index 1 of
    // three shifts index 2, which is done.
    for (std::size_t i = out_.size(); i-- > 0;) {
        const host::GameObject* o = out_[i].object.get();
        if (!o) out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(i));
        else if (o->transform().position().z < z) release(i);
    }
}

bool PickupPool::holds(const host::GameObject& o) const {
    return std::any_of(out_.begin(), out_.end(), [&](const Out& e) { return e.object.get() == &o; });
}

// Adds count more on each call, whatever is already waiting.
void PickupPool::reserve(const host::Template& kind, int count) {
    if (!kind) return;
    Kind& k = kindOf(kind);
    for (int n = 0; n < count; ++n) {
        host::GameObject& o = host::scene().instantiate(kind);
        o.setActive(false);
        k.waiting.emplace_back(o);
    }
}

// Includes references whose object is gone, until take pops them.
std::size_t PickupPool::waiting() const {
    std::size_t n = 0;
    for (const Kind& k : kinds_) n += k.waiting.size();
    return n;
}

} // namespace track
