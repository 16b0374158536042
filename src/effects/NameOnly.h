#pragma once
// Components that the scene's objects carry by name only: they have no fields
// and do nothing.
#include "platform/Component.h"

class effectcoin : public host::Component {};
class DonDestroi : public host::Component {};
class SliderCicle : public host::Component {};
class Test : public host::Component {};
class waypoint : public host::Component {};
class NewBehaviourScript : public host::Component {};
