#include "platform/render/MeshRenderer.h"

#include <vector>

#include "platform/GameObject.h"

namespace host {

void notifyVisibility(GameObject& o, const Component* except, bool visible) {
    // A hook may add components: walk a copy, on a list shared by nested
    // calls (each takes back what it added).
    thread_local std::vector<Component*> comps;
    const std::size_t from = comps.size();
    for (auto& c : o.components())
        if (c.get() != except && !c->destroying()) comps.push_back(c.get());
    const std::size_t to = comps.size();
    for (std::size_t i = from; i < to; ++i) {
        if (visible) comps[i]->onBecameVisible();
        else comps[i]->onBecameInvisible();
    }
    comps.resize(from);
}

void MeshRenderer::onDisable() {
    if (!visible_) return;
    visible_ = false;
    // Hidden with its object: nothing draws it any more.
    notifyVisibility(gameObject(), this, false);
}

} // namespace host
