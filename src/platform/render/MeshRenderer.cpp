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

std::vector<MeshRenderer*>& MeshRenderer::shownList() {
    static std::vector<MeshRenderer*> list;
    return list;
}

MeshRenderer::~MeshRenderer() { leaveShown(); }

void MeshRenderer::leaveShown() {
    if (shown_.index == ShownSlot::kNone) return;
    auto& v = shownList();
    v[shown_.index] = v.back();
    v[shown_.index]->shown_.index = shown_.index;
    v.pop_back();
    shown_.index = ShownSlot::kNone;
}

void MeshRenderer::onEnable() {
    if (shown_.index != ShownSlot::kNone) return;
    shown_.index = shownList().size();
    shownList().push_back(this);
}

void MeshRenderer::onDisable() {
    leaveShown();
    if (!visible_) return;
    visible_ = false;
    // Hidden with its object: nothing draws it any more.
    notifyVisibility(gameObject(), this, false);
}

} // namespace host
