#pragma once
#include "platform/Engine.h"
#include "platform/render/Camera.h"

#include "cameras/Camerafolow.h"

/// The activation window that switches track objects on and off around the
/// runner. The window itself is still to come (see UImanager.h); the far clip
/// distance it restores for a new run is here already, since the end of a lost
/// run brings it down to 3.
class goodCPU : public host::Component {
public:
    static inline host::ClassValue<host::Ref<goodCPU>> intance;
    void start() override { intance = this; }
    /// On (a run starts): the camera sees far again. Off: the end of a lost run.
    void GetStartrotay(bool value) {
        if (!value) return;
        if (Camerafolow* rig = Camerafolow::camfolowplayer.get())
            if (host::Camera* cam = rig->gameObject().getComponent<host::Camera>()) cam->farClipPlane = 100;
    }
};
