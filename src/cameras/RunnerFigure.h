#pragma once
#include "platform/Math.h"

class Playermuving;

/// The middle of the runner's visible figure, in world units: what the lenses
/// keep in the picture and what the camera.runnerScreen probe reports.
host::vec3 runnerFigureCentre(const Playermuving& runner);
