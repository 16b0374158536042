#pragma once
#include "platform/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/Registry.h"

namespace host {

class GameObject;

/// Draws a mesh at its object's transform. Renderers sharing a mesh and a
/// texture are drawn in one instanced batch whatever their colours.
/// While the object is active and this is enabled, the visibility pass tells
/// every component of the object when it comes into or leaves the main
/// camera's view (onBecameVisible / onBecameInvisible).
class MeshRenderer : public Component, public Registered<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr m, const vec4& c = vec4(1)) : mesh(std::move(m)), color(c) {}

    MeshPtr mesh;
    vec4 color{1};        ///< linear RGBA, multiplied with the vertex colours
    TexturePtr texture;   ///< optional palette; sampled at the vertex uv
    /// Casts a shadow from the directional light onto what is around it (the
    /// figures, vehicles). Renderers sharing a mesh should agree.
    bool castShadows = false;
    /// Units: while the main camera's eye is nearer than this to the mesh's
    /// bounds, it is drawn see-through, the more the nearer (a prop the camera
    /// passes close by). 0: never.
    float fadeNearCamera = 0;

    /// Seen by the main camera in the last visibility pass.
    bool isVisible() const { return visible_; }

    void onDisable() override;

private:
    friend void updateVisibility(class Scene&);
    friend void notifyVisibility(GameObject&, const Component*, bool);
    bool visible_ = false;
};

/// Calls onBecameVisible or onBecameInvisible on the object's components.
void notifyVisibility(GameObject& o, const Component* except, bool visible);

} // namespace host
