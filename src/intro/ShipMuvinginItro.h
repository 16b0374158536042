#pragma once
#include "platform/Engine.h"

/// A train of the intro's background, running across the view along its own
/// z. One heading toward +x comes round again: past world x 10 it is moved
/// 100 units back; one heading toward -x runs on out of sight.
class ShipMuvinginItro : public host::Component {
public:
    float speed = 10;  ///< units per second along its own z; set on start from its name

    /// World x from which a train is moved back, and how far.
    static constexpr float wrapX = 10, wrapBack = 100;

    void start() override {
        if (gameObject().name == "Shipmuvingright") speed = -10;
        else if (gameObject().name == "Shipmuvingleft") speed = 10;
    }
    void update() override {
        transform().translate(host::vec3(0, 0, speed * host::time().deltaTime()));
        if (transform().position().x >= wrapX) transform().translate(host::vec3(-wrapBack, 0, 0), host::Space::World);
    }
};
