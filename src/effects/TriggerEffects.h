#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// Shows `PHUN` while a trigger volume named "pain" overlaps its object.
class paintcans : public host::Component {
public:
    host::Ref<host::GameObject> PHUN;

    void onTriggerEnter(host::Collider& other) override;
    void onTriggerExit(host::Collider& other) override;
};

/// Hides whatever tagged "hidecoin" it touches.
class HidecoinEffct : public host::Component {
public:
    void onTriggerEnter(host::Collider& other) override;
};

/// Enabled while a camera sees its object, disabled while none does.
class Showhide : public host::Component {
public:
    void onBecameVisible() override;
    void onBecameInvisible() override;
};
