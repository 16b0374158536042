#pragma once
// Yes-or-no overlap of two collider shapes (box, sphere, capsule), for
// trigger pairs: a trigger needs no contact points, and the activation window
// overlaps a hundred or more statics every step.
#include <btBulletCollisionCommon.h>

namespace host {

/// True when the shapes are at most `margin` apart. Other shape kinds count
/// as overlapping.
bool shapesOverlap(const btCollisionShape& s0, const btTransform& t0, const btCollisionShape& s1, const btTransform& t1,
                   btScalar margin);

} // namespace host
