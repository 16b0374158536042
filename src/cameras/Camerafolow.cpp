#include "cameras/Camerafolow.h"

#include <algorithm>

#include "cameras/Perencamera.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"
#include "settings/GameSettings.h"
#include "sound/Soundmanager.h"

using host::vec3;
namespace wait = host::wait;

namespace {
// Layer 10 holds the effects close to the lens (the flight streaks, the
// burst): nothing on it is drawn far off.
constexpr int kNearLayer = 10;
constexpr float kNearLayerDistance = 15;

// The rotation that turns +z toward `forward` with +y up, as Transform::lookAt does.
host::quat lookRotation(const vec3& forward) {
    vec3 right = glm::cross(host::kUp, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(host::kForward, forward);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}
} // namespace

namespace {
// Walked by hand, first found in the same order as getComponentsInChildren:
// the flow asks at the end of every revive offer, and that must not allocate.
host::Camera* firstCamera(host::Transform& t) {
    if (host::Camera* c = t.gameObject().getComponent<host::Camera>()) return c;
    for (host::Transform* child : t.children())
        if (host::Camera* c = firstCamera(*child)) return c;
    return nullptr;
}
} // namespace

host::Camera* Camerafolow::lens() const { return firstCamera(gameObject().transform()); }

void Camerafolow::start() {
    camfolowplayer = this;
    alowcall = true;
    if (host::Camera* cam = lens()) {
        cam->layerCullDistances.fill(0);
        cam->layerCullDistances[kNearLayer] = kNearLayerDistance;
    }
}

void Camerafolow::lateUpdate() {
    Playermuving* runner = Playermuving::player.get();
    if (Playermuving::isplay) {
        if (Perencamera::isfolowwenstartnew && folowtofly) transform().setPosition(folowtofly->transform().drawnPosition());
        // The sneakers end in a flight; a flight ends once the runner is low and falling.
        if ((Manageritem::baycoin || Manageritem::baylongcoin) && runner) {
            Manageritem::giay = false;
            const bool down = runner->position().y <= flightEndY && runner->velocity().y < flightEndVy;
            if (Manageritem::baycoin && down) Manageritem::baycoin = false;
            if (Manageritem::baylongcoin && down) Manageritem::baylongcoin = false;
        }
    }
    if (runner && tagetlockat && runner->position().z > -2) {
        const vec3 from = transform().position();
        const vec3 to = tagetlockat->transform().drawnPosition();
        if (glm::length(to - from) > 1e-4f) {
            const host::quat look = lookRotation(glm::normalize(to - from));
            const float t = std::clamp(speed * host::time().deltaTime(), 0.0f, 1.0f);
            transform().setRotation(glm::slerp(transform().rotation(), look, t));
        }
    }
}

host::Task Camerafolow::Effect() {
    if (Soundmanager* s = Soundmanager::soundmanager.get()) s->Playruang();
    if (GameSettings::on(GameSettings::Setting::ReducedMotion)) co_return;  // heard, not felt
    // The body's axes as the shake begins: the body may turn while it shakes,
    // and the six moves must still cancel out.
    const host::quat axes = transform().rotation();
    vec3 offset(0.2f, 0.2f, 0);
    for (int i = 0; i < 6; ++i) {
        transform().translate(axes * offset, host::Space::World);
        offset = -offset;
        co_await wait::seconds(0.02);
    }
}

host::Task Camerafolow::dowcamwenFly() {
    if (!alowcall || GameSettings::on(GameSettings::Setting::ReducedMotion)) co_return;
    alowcall = false;
    for (int i = 0; i < 18; ++i) {
        transform().translate(vec3(0, -0.1f, 0));
        co_await wait::seconds(0.001);
    }
    co_await wait::seconds(1);
    alowcall = true;
}

void Camerafolow::Intanceectff() {
    if (!Effects) return;
    const vec3 p = transform().position();
    host::GameObject& effect = host::scene().instantiate(Effects, vec3(p.x, p.y - 2, p.z + 5), transform().rotation());
    effect.transform().setParent(&transform());
    child = &effect;
}

void Camerafolow::ShowShop3D() {
    if (host::Camera* cam = lens()) cam->orthographic = true;
}

void Camerafolow::HideShop3D() {
    if (host::Camera* cam = lens()) cam->orthographic = false;
}
