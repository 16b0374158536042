#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The run camera's follow point.
class Perencamera : public host::Component {
public:
    static inline host::Ref<Perencamera> managerscen;
    static inline float heightDamping = 2;   ///< rate of the vertical follow
    static inline float heightDamping2 = 3;
    static inline bool isfolowwenstartnew = false;

    float height = 3;                      ///< vertical offset above the runner
    host::Ref<host::GameObject> EffctsFly; ///< shown during flights

    void start() override { managerscen = this; }

    /// A flight rises: slow vertical follow.
    void GetItemFly() { heightDamping = 1; }
    /// The climb is over: a quicker vertical follow 2 s later.
    void DeleteIItemFly() { startTask(delay()); }
    void ShowEffcts(bool value) {
        if (EffctsFly) EffctsFly->setActive(value);
    }

private:
    host::Task delay() {
        co_await host::wait::seconds(2);
        heightDamping = 5;
    }
};
