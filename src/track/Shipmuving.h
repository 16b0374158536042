#pragma once
#include "platform/Engine.h"

/// The moving train: once the runner comes within 50 units at more than 10
/// units per second, its moving part rolls toward the runner at 10 units per
/// second. The part snaps back onto the train's place after 45 units of travel,
/// and once the runner is 78 to 80 units past the train, ready for the next
/// placement of its pattern.
class Shipmuving : public host::Component {
public:
    host::Ref<host::GameObject> con;  ///< the moving part, the child "tauchetdi"

    void start() override;
    void update() override;
};
