#pragma once
#include "platform/Engine.h"

/// The behaviour of a pool coin (spin and magnet pull). The runner disables it
/// on a coin it collects, so the pool can hand the coin out again.
class Chekdestroi : public host::Component {};
