#include "platform/render/MeshRenderer.h"

#include <vector>

#include "platform/GameObject.h"

namespace host {

void notifyVisibility(GameObject& o, const Component* except, bool visible) {
    // A hook may add components: walk a copy.
    std::vector<Component*> comps;
    for (auto& c : o.components())
        if (c.get() != except && !c->destroying()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (visible) c->onBecameVisible();
        else c->onBecameInvisible();
    }
}

void MeshRenderer::onDisable() {
    if (!visible_) return;
    visible_ = false;
    // Hidden with its object: nothing draws it any more.
    notifyVisibility(gameObject(), this, false);
}

} // namespace host
