#pragma once
#include "platform/Engine.h"

/// The staged intro scenery. Its vehicle and crash are still to come; see
/// UImanager.h for the list of hooks waiting for a body.
class ManagernewSceen : public host::Component {
public:
    static inline host::ClassValue<host::Ref<ManagernewSceen>> Intance;
    static inline host::ClassValue<bool> alowmuving{false};      ///< the intro vehicle may drive (end of loading)
    static inline host::ClassValue<bool> startmuvingbus{false};  ///< the run has started: the vehicle leaves
    void start() override { Intance = this; }
    /// The intro vehicle's crash effect.
    void TaiNan() {}
};
