#pragma once
// Sound components that the scene's objects carry with no behaviour.
#include "platform/Component.h"
#include "platform/GameObject.h"

class MUvingSound : public host::Component {
public:
    host::Ref<host::GameObject> head;
};

class soundPláyhip : public host::Component {};
