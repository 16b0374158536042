#pragma once
#include "platform/Engine.h"

/// The super sneakers' spring: whatever their trigger meets, except coins and
/// the runner's own parts, bounces the runner up a little.
class Onhaveitemgiay : public host::Component {
public:
    static constexpr float bounceVy = 5;

    void onTriggerEnter(host::Collider& other) override;
};
