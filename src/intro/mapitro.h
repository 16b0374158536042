#pragma once
#include "platform/Engine.h"

/// The intro ship at the start of the track. Its start-of-run animation is
/// still to come; see UImanager.h for the list of hooks waiting for a body.
class mapitro : public host::Component {
public:
    static inline host::ClassValue<host::Ref<mapitro>> instance;
    void start() override { instance = this; }
    /// The ship moves away and its idle scenery hides.
    void Muvingship() {}
    /// The intro scenery hides once the camera has moved off it.
    void HidemapItro() {}
};
