#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The intro's scenery at the start of the track: a figure on the platform,
/// who leaves when the run starts, and the props that frame the menu view,
/// which hide once the run camera has moved off them.
class mapitro : public host::Component {
public:
    static inline host::ClassValue<host::Ref<mapitro>> instance;
    host::Ref<host::GameObject> CSSidie;        ///< the figure standing on the platform
    host::Ref<host::GameObject> mapitroativer;  ///< the intro map's props

    void start() override { instance = this; }
    /// The run starts: the figure goes.
    void Muvingship() {
        if (CSSidie) CSSidie->setActive(false);
    }
    /// Called by the run camera's start move: the intro props go.
    void HidemapItro() {
        if (mapitroativer) mapitroativer->setActive(false);
    }
};
