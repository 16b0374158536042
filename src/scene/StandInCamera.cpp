#include "scene/StandInCamera.h"

#include <glm/geometric.hpp>

#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "scene/WorldLook.h"

namespace scene {

void StandInCamera::lateUpdate() {
    // The runner may be built later, or not at all yet: look again now and then.
    if (!target_ && searchIn_-- <= 0) {
        target_ = gameObject().scene().find("Player");
        searchIn_ = 30;
    }
    host::vec3 at = target_ ? target_->transform().drawnPosition() : host::vec3(0);
    // Out of a run the model may stand apart from the runner, in the menu pose
    // behind the start: then it is the model that is framed.
    if (Playermuving* runner = Playermuving::player.get(); runner && !Playermuving::isplay && runner->playermodol) {
        const host::vec3 model = runner->playermodol->transform().drawnPosition() + host::vec3(0, 1, 0);
        if (glm::distance(model, at) > 2) at = model;
    }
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
