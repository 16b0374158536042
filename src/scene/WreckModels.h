#pragma once
// The pieces a dash leaves of what it smashes: broken train halves, bent
// barriers and a snapped pole. Each template's root carries the name
// "wreck..." and its first child the model (the wreck's body goes there).
#include "platform/Scene.h"

namespace scene {

enum class WreckKind { Train, RedTrain, MovingTrain, RampCar, TallSign, RaisedBarrier, LowBarrier, Pole, Count };

host::Template wreckTemplate(WreckKind kind);

}  // namespace scene
