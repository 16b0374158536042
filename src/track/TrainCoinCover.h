#pragma once
#include <vector>

#include "platform/Engine.h"

/// On the moving train's rolling part: a pool coin that the car's body covers
/// (laid where it stands, or met as it rolls) hides its model until the body
/// has passed or the coin has been pulled out, so no coin row is seen running
/// on under the train. The coin stays where it is and can still be taken.
class TrainCoinCover : public host::Component {
public:
    /// Half the body's width and length, and its roof over the part's origin.
    float halfWidth = 1.1f, halfLength = 3.9f, roofTop = 1.55f;

    void onCreate() override;
    void onTriggerEnter(host::Collider& other) override { onTriggerStay(other); }
    void onTriggerStay(host::Collider& other) override;
    void onTriggerExit(host::Collider& other) override;
    /// Put away (a reset, the next placement): its contacts end with no exit.
    void onDisable() override;

private:
    bool covers(const host::GameObject& coin) const;
    void show(host::GameObject& coin);
    std::vector<host::Ref<host::GameObject>> hidden_;  ///< coins whose model this car hid
};
