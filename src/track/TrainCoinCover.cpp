#include "track/TrainCoinCover.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "runstate/Tags.h"

namespace {
// A coin's disc is about this far across its centre: it goes as the face reaches it.
constexpr float kCoinReach = 0.3f;
constexpr std::size_t kMostHidden = 8;

host::GameObject* model(host::GameObject& coin) {
    return coin.transform().childCount() > 0 ? &coin.transform().child(0).gameObject() : nullptr;
}
} // namespace

void TrainCoinCover::onCreate() {
    // Room for a lane's coins along a whole car, made once rather than as a run meets them.
    hidden_.reserve(kMostHidden);
}

bool TrainCoinCover::covers(const host::GameObject& coin) const {
    // The zones the car carries (the drop-off behind it) touch coins it does not cover.
    const host::vec3 p = transform().inverseTransformPoint(coin.transform().position());
    return std::abs(p.x) < halfWidth && std::abs(p.z) < halfLength + kCoinReach && p.y < roofTop;
}

void TrainCoinCover::show(host::GameObject& coin) {
    auto it = std::find_if(hidden_.begin(), hidden_.end(), [&](const auto& h) { return h.get() == &coin; });
    if (it == hidden_.end()) return;
    hidden_.erase(it);
    // Taken or put away meanwhile: whoever did that owns the model now.
    if (!coin.activeSelf()) return;
    if (host::GameObject* m = model(coin)) m->setActive(true);
}

void TrainCoinCover::onTriggerStay(host::Collider& other) {
    host::GameObject& o = other.gameObject();
    // The flight end markers' boxes reach across the track; they are not coins to see.
    if (o.tag != tags::coin || o.name == names::coinend || o.name == names::coinendtem2) return;
    if (!covers(o)) {
        show(o);
        return;
    }
    host::GameObject* m = model(o);
    if (!m || !m->activeSelf()) return;
    m->setActive(false);
    if (std::none_of(hidden_.begin(), hidden_.end(), [&](const auto& h) { return h.get() == &o; }))
        hidden_.emplace_back(&o);
}

void TrainCoinCover::onTriggerExit(host::Collider& other) {
    if (other.gameObject().tag == tags::coin) show(other.gameObject());
}

void TrainCoinCover::onDisable() {
    for (auto& h : hidden_)
        if (h && h->activeSelf())
            if (host::GameObject* m = model(*h)) m->setActive(true);
    hidden_.clear();
}
