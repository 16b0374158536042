#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <vector>

/// On the lens, under the camera body, before `LensFraming`: lifts the lens
/// so that its line of sight to the runner's feet passes over the pursuer
/// when the pursuer runs close behind. The camera point keeps its place; only
/// the eye rises, at once as far as it must, and settles back at its own pace
/// once the pursuer is out of the way.
class LensOverPursuer : public host::Component {
public:
    /// The pursuer: every mesh drawn under it stays below the sight line.
    host::Ref<host::GameObject> pursuer;
    float clearance = 0.15f;   ///< units the sight line keeps over the pursuer
    /// Units behind the runner's feet the sight line is taken to: a stride
    /// puts a foot that far back.
    float strideBack = 0.45f;
    /// Units either side of the sight line within which the pursuer counts as
    /// in the way: half its width and half the runner's.
    float width = 0.9f;
    float maxLift = 4;         ///< units
    float settleRate = 3;      ///< units/s, the lift's way back down

    void start() override;
    void lateUpdate() override;
    float lift() const { return lift_; }
    /// The lift the eye at `eye` needs to see `feet` over a point at `top` (0 when nothing is in the way).
    static float needed(const host::vec3& eye, const host::vec3& feet, const host::vec3& top, float width, float clearance);
    /// The same over every vertex of the pursuer's shown, solid meshes.
    float neededOverPursuer(const host::vec3& eye, const host::vec3& feet) const;

private:
    // The pursuer's meshes, found at the start, each with its corners once
    // (a flat-shaded mesh repeats every corner for each face it touches).
    struct Looked {
        host::Ref<host::MeshRenderer> renderer;
        host::MeshPtr mesh;  // the corners below are of this mesh
        std::vector<host::vec3> corners;
    };
    std::vector<Looked> meshes_;
    float lift_ = 0;
    host::vec3 base_{0};   // the lens's place under the body without the lift
    host::vec3 placed_{0}; // where this put it last frame
    bool have_ = false;
};
