#include "scene/StandInCamera.h"

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "scene/WorldLook.h"

namespace scene {

void StandInCamera::lateUpdate() {
    // The runner may be built later, or not at all yet: look again now and then.
    if (!target_ && searchIn_-- <= 0) {
        target_ = gameObject().scene().find("Player");
        searchIn_ = 30;
    }
    const host::vec3 at = target_ ? target_->transform().position() : host::vec3(0);
    transform().setPosition(at + offset);
    transform().lookAt(at + lookAhead);
}

void addStandInCamera(host::Scene& s) {
    host::GameObject& o = s.createObject("Main Camera");
    o.tag = "MainCamera";
    auto& cam = o.addComponent<host::Camera>();
    cam.fieldOfView = 60;
    // Past the end of the fog there is nothing to see.
    cam.farClipPlane = kFogEnd + 12;
    auto& follow = o.addComponent<StandInCamera>();
    o.transform().setPosition(follow.offset);
    o.transform().lookAt(follow.lookAhead);
}

} // namespace scene
