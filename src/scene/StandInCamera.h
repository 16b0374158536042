#pragma once
// The main camera until the run camera and its rig exist: it sits behind and
// above the runner ("Player") at a fixed offset and looks down the track.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace host { class Scene; }

namespace scene {

class StandInCamera : public host::Component {
public:
    host::vec3 offset{0, 4.8f, -6.5f};  ///< from the runner, units
    host::vec3 lookAhead{0, 1, 9};      ///< point looked at, from the runner

    void lateUpdate() override;

private:
    host::Ref<host::GameObject> target_;
    int searchIn_ = 0;  // frames until the next search for the runner
};

/// The "Main Camera" object with its camera and the stand-in follow.
void addStandInCamera(host::Scene& s);

} // namespace scene
