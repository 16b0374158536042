/*
 * Sets up a small yard scene in one call: the world look, a run of rails, a spawner, a turntable
 * carrying a car, a row of coins and the main camera. The models come from the shared builders;
 * this code places them and attaches their components. Parents are created before their children,
 * whose places are then given relative to them.
 */
#include "scene/TrainYard.h"

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scene/TrackLooks.h"
#include "scene/TrackTemplates.h"
#include "scene/WorldLook.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "track/Makeship.h"
#include "track/Spinners.h"

using host::GameObject;
using host::vec3;
namespace pal = art::palette;

namespace scene {

namespace {
constexpr float kPieceLength = 80;

// The builder is captured by value, so the template can run it after this call has returned. The
// return type is spelled out because a deduced one would drop the reference.
template <class F> host::Template prefab(F build) {
    return host::Template([build](host::Scene& s) -> GameObject& { return build(s); });
}
} // namespace

void buildTrainYard(host::Scene& s) {
    addWorldLook(s);
    // The line-up reaches z 264 at most; the rails run on a little past it.
    for (float z = -kPieceLength; z < 300; z += kPieceLength) {
        // z takes the values -80, 0, 80, 160 and 240, so the last piece ends at 320.
        GameObject& piece = buildTrackPiece(s, "piece", kPieceLength);
        piece.transform().setPosition(vec3(0, 0, z));
    }
    GameObject& spawner = s.createObject("Makeship");
    spawner.addComponent<Makeship>().ship = prefab([](host::Scene& sc) -> GameObject& { return buildStandingTrain(sc, 1); });

    // Beside the siding, a turntable with a car on it.
    GameObject& table = s.createObject("turntable");
    table.transform().setPosition(vec3(-11, 0.05f, 12));
    table.addComponent<host::MeshRenderer>(art::cachedMesh("yard/turntable", [] {
        // The disc's top is at 0.05, and the beam, 0.06 high and centred at 0.08, starts exactly
        // there.
        art::Mesh m = art::cylinder(5, 0.1f, 24, pal::concrete);
        m.append(art::box({1.9f, 0.06f, 9.6f}, pal::sleeper), art::place({0, 0.08f, 0}));
        return m;
    }));
    table.addComponent<quaydoituong>();
    GameObject& car = buildStandingTrain(s, 2);
    car.transform().setParent(&table.transform(), false);
    // Set after the parent, so 1.6 is measured from the table's origin.
    car.transform().setLocalPosition(vec3(0, 1.6f, 0));

    // Loose coins along the verge, spinning each in its own time.
    for (int i = 0; i < 6; ++i) {
        GameObject& c = s.createObject("coin");
        c.transform().setPosition(vec3(-5.5f, 0.6f, 2 + 1.6f * static_cast<float>(i)));
        GameObject& look = s.createObject("Coincon", &c);
        addCoinLook(look);
        c.addComponent<coin>().rotaychidcoimian = &look;
    }

    GameObject& cam = s.createObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<host::Camera>();
    c.fieldOfView = 60;
    // 98 + 12 = 110, so whatever the far plane cuts off is already fully fogged.
    c.farClipPlane = kFogEnd + 12;
    cam.transform().setPosition(vec3(-14, 11, -14));
    cam.transform().lookAt(vec3(0, 1, 24));
}

} // namespace scene
