#include "scene/art/GroundShadow.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Shapes.h"

namespace art {

namespace {
constexpr float kAboveGround = 0.03f;  // clear of the ground so that the two do not fight
}

void GroundShadow::lateUpdate() {
    const host::Transform* root = transform().parent();
    if (!root) return;
    const host::vec3 at = root->position();
    const float sole = at.y + soleHeight;
    groundY_ = std::min(groundY_, sole);
    const float k = std::clamp(1 - (sole - groundY_) / fadeHeight, 0.0f, 1.0f);
    transform().setPosition({at.x, groundY_ + kAboveGround, at.z});
    transform().setRotation(host::quat(1, 0, 0, 0));
    transform().setLocalScale(host::vec3(radius * (0.55f + 0.45f * k)));
    if (auto* r = gameObject().getComponent<host::MeshRenderer>()) r->color.w = opacity * (0.3f + 0.7f * k);
}

void addGroundShadow(host::GameObject& figure, float radius, float soleHeight) {
    host::GameObject& o = figure.scene().createObject("Shadow", &figure);
    o.transform().setLocalPosition({0, soleHeight + kAboveGround, 0});
    o.transform().setLocalScale(host::vec3(radius));
    // One unit disc for every shadow, sized by scale, so that they share a draw.
    auto& r = o.addComponent<host::MeshRenderer>(cachedMesh("shadow", [] { return disc(1, 16); }));
    r.color = {0, 0, 0, 0.35f};
    auto& s = o.addComponent<GroundShadow>();
    s.radius = radius;
    s.soleHeight = soleHeight;
}

} // namespace art
