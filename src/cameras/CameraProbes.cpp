/*
 * Publishes the camera rig's state as named values that can be read, and in three cases written,
 * from outside. The getters look up their object at each read instead of keeping it, so
 * registration needs no scene and a replaced camera or runner is picked up. Values held by an
 * object read as null while it is absent; class-wide ones can be read at any time. A setter
 * reports by its bool whether the value was taken.
 */
#include "cameras/CameraProbes.h"

#include "cameras/Camerafolow.h"
#include "cameras/LensOverPursuer.h"
#include "cameras/Perencamera.h"
#include "cameras/RunnerFigure.h"
#include "cameras/TagetLockAT.h"
#include "cameras/shader.h"
#include "platform/render/Camera.h"
#include "runner/Playermuving.h"

using host::Json;

namespace {

// The callback takes a reference and runs only when the point exists. It must return Json, so that
// both arms of the conditional have one type.
template <class F> Json withPoint(F f) {
    Perencamera* p = Perencamera::managerscen.get();
    return p ? f(*p) : Json();
}

template <class F> Json withLens(F f) {
    host::Camera* c = host::Camera::main();
    return c ? f(*c) : Json();
}

// The setter keeps a reference, so the float must outlive it. A value that is not a number returns
// false and changes nothing.
host::Probes::Setter setFloat(float& into) {
    return [&into](const Json& v) {
        if (!v.isNumber()) return false;
        into = static_cast<float>(v.asNumber());
        return true;
    };
}

// For types looked up by a scene search at each read instead of through a class-wide handle.
template <class T> Json positionOf() {
    T* c = host::scene().findComponent<T>();
    return c ? Json(c->transform().position()) : Json();
}

} // namespace

void registerCameraProbes() {
    host::Probes& probes = host::probes();
    probes.add("camera.point", [] { return withPoint([](Perencamera& p) { return Json(p.transform().position()); }); });
    // Camerafolow moves the body to its followed object only during play with isfolowwenstartnew
    // set, so this can differ from camera.point.
    probes.add("camera.body", [] {
        Camerafolow* b = Camerafolow::camfolowplayer.get();
        return b ? Json(b->transform().position()) : Json();
    });
    probes.add("camera.euler", [] {
        Camerafolow* b = Camerafolow::camfolowplayer.get();
        return b ? Json(b->transform().eulerAngles()) : Json();
    });
    probes.add(
        "camera.height", [] { return withPoint([](Perencamera& p) { return Json(p.height); }); },
        [](const Json& v) {
            Perencamera* p = Perencamera::managerscen.get();
            // The inner setter is built anew for each write, because a reference to height kept
            // from registration would dangle once its object was gone.
            return p && setFloat(p->height)(v);
        });
    probes.add("camera.height1", [] { return withPoint([](Perencamera& p) { return Json(p.height1); }); });
    probes.add("camera.distance", [] { return withPoint([](Perencamera& p) { return Json(p.distance); }); });
    probes.add("camera.heightDamping", [] { return Json(Perencamera::heightDamping); },
               setFloat(Perencamera::heightDamping));
    probes.add("camera.heightDamping2", [] { return Json(Perencamera::heightDamping2); });
    probes.add("camera.isfolowsoll", [] { return withPoint([](Perencamera& p) { return Json(p.isfolowsoll); }); });
    probes.add("camera.isfolowwenstartnew", [] { return Json(Perencamera::isfolowwenstartnew); });
    probes.add("camera.alow", [] { return withPoint([](Perencamera& p) { return Json(p.alow); }); });
    // Camerafolow multiplies this by the frame time and clamps the result to 0..1: at 0.02 s, 1.5
    // turns 0.03 of the way, while 100 gives 2, clamped to 1, and faces the target at once.
    probes.add("camera.speed", [] { return Json(Camerafolow::speed); }, setFloat(Camerafolow::speed));
    probes.add("camera.fov", [] { return withLens([](host::Camera& c) { return Json(c.fieldOfView); }); });
    probes.add("camera.far", [] { return withLens([](host::Camera& c) { return Json(c.farClipPlane); }); });
    probes.add("camera.ortho", [] { return withLens([](host::Camera& c) { return Json(c.orthographic); }); });
    probes.add("camera.runnerScreen", [] {
        Playermuving* runner = Playermuving::player.get();
        host::Camera* c = host::Camera::main();
        // The projection needs both the figure and the lens, so either one missing gives null.
        if (!runner || !c) return Json();
        return Json(c->worldToViewportPoint(runnerFigureCentre(*runner)));
    });
    probes.add("camera.lift", [] {
        LensOverPursuer* l = host::scene().findComponent<LensOverPursuer>();
        return l ? Json(l->lift()) : Json();
    });
    probes.add("lookat.pos", [] { return positionOf<TagetLockAT>(); });
    probes.add("marker.pos", [] { return positionOf<shader>(); });
}
