#pragma once
#include <cstdint>
#include <vector>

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
    MeshRenderer(const MeshRenderer&) = default;
    ~MeshRenderer() override;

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
    /// A plainer version of `mesh` (fewer vertices, no detail a far eye could
    /// make out), drawn instead of it while the main camera's eye is at least
    /// `farDistance` units from the box around `mesh`. It must lie inside that
    /// box: seeing, fading and picking go by `mesh` alone. Empty: always `mesh`.
    /// A caster always casts its far mesh: the shadow map's texels are too
    /// coarse for more.
    MeshPtr farMesh;
    float farDistance = 0;  ///< units

    /// Seen by the main camera in the last visibility pass.
    bool isVisible() const { return visible_; }

    /// The renderers enabled on active objects, in no particular order: the
    /// ones the visibility pass and the renderer look at.
    static const std::vector<MeshRenderer*>& shown() { return shownList(); }

    void onEnable() override;
    void onDisable() override;

private:
    friend void updateVisibility(class Scene&);
    friend void notifyVisibility(GameObject&, const Component*, bool);
    static std::vector<MeshRenderer*>& shownList();
    void leaveShown();

    // A place on the shown list; a copy (a clone) starts off it, and a
    // destroyed renderer leaves it.
    struct ShownSlot {
        static constexpr std::size_t kNone = ~std::size_t(0);
        std::size_t index = kNone;
        ShownSlot() = default;
        ShownSlot(const ShownSlot&) {}
        ShownSlot& operator=(const ShownSlot&) { return *this; }
    };
    ShownSlot shown_;
    // World bounds as of the transform version and mesh they were taken for,
    // so that only what moved or changed is worked out again. Held mesh: its
    // address cannot be reused while it is compared. A copy starts empty.
    struct Bounds {
        MeshPtr mesh;
        std::uint32_t version = 0;
        vec3 center{0};
        float radius = 0;
        Bounds() = default;
        Bounds(const Bounds&) {}
        Bounds& operator=(const Bounds&) { return *this; }
    };
    Bounds bounds_;
    bool visible_ = false;
};

/// Calls onBecameVisible or onBecameInvisible on the object's components.
void notifyVisibility(GameObject& o, const Component* except, bool visible);

} // namespace host
