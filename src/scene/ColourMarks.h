#pragma once
#include "platform/Scene.h"

namespace scene {

// The colour-blind-safe palette's patterns, drawn over the track's obstacles
// while the setting is on; each kind of danger has its own shape in black and
// white, so none is told apart by colour alone: a deadly face carries a cross,
// a side that only bumps a row of diamonds, a barrier to jump arrows pointing
// up, a barrier to roll under arrows pointing down (one that allows both, both).

/// A train car's marks: the cross on its front, the diamonds along both sides.
void addTrainMarks(host::Scene& s, host::GameObject& car, float originY);
/// A barrier's arrows on the face the runner meets; `kind` as buildBarrier's.
void addBarrierMarks(host::Scene& s, host::GameObject& bar, int kind, float originY, float boardBottom, float boardTop);

} // namespace scene
