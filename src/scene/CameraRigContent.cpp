#include "scene/CameraRigContent.h"

#include "cameras/Camerafolow.h"
#include "platform/Engine.h"

namespace scene {

void addCameraBody(host::Scene& s) {
    // The stand-in follow still places the camera; the body adds the shake, the
    // flight drop and the rule that ends a flight once the runner is back down.
    if (host::GameObject* cam = s.findWithTag("MainCamera")) cam->addComponent<Camerafolow>();
}

} // namespace scene
