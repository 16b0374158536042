#include <cmath>

#include "platform/physics/Physics.h"
#include "runstate/Tags.h"
#include "scene/ColourMarks.h"
#include "scene/TrackTemplates.h"
#include "scene/TrackLooks.h"
#include "scene/TrackParts.h"
#include "track/Cotdien.h"
#include "track/Shipmuving.h"
#include "track/TrainCoinCover.h"

using host::GameObject;
using host::vec3;

namespace scene {

namespace {
using namespace trackgeo;

// A train body: deadly front slab, bumping body, a roof to land and run on.
// `originY` is the height the generator puts the object at; the train stands
// on the ground whatever it is.
// The airborne zone's top stays this far under a roof, so that a runner on the
// next car's roof never reaches into it.
constexpr float dropBelowRoof = 0.3f;

void addTrainColliders(host::Scene& s, GameObject& car, float originY) {
    const float bottom = 0.05f - originY;
    const float roofBottom = roofTop - roofDepth - originY;
    const float half = carLength / 2;
    addBox(s, car, "front", tags::die, vec3(0, (bottom + roofBottom - faceTopGap) / 2, -half + faceDepth / 2),
           vec3(faceWidth, roofBottom - faceTopGap - bottom, faceDepth));
    addBox(s, car, "body", tags::ship, vec3(0, (bottom + roofBottom) / 2, faceDepth / 2),
           vec3(carWidth, roofBottom - bottom, carLength - faceDepth));
    // The roof carries three rules, one tag each, on slabs that share its top:
    // the train's top (jump again, lane snap), a roof that ends a jetpack on
    // landing, and a level surface the revive mark follows along.
    const vec3 roofAt(0, roofBottom + roofDepth / 2, 0), roofSize(carWidth, roofDepth, carLength);
    addBox(s, car, "roof", tags::headship, roofAt, roofSize);
    addBox(s, car, "roofmai", tags::mai, roofAt, roofSize);
    addBox(s, car, "roofdeck", tags::taungang, roofAt, roofSize);
    // Behind the rear end, below the roof: a runner that runs off it falls in the airborne pose.
    // It reaches far enough back to meet a runner falling at full speed, and
    // stays above the head of one on the ground.
    addBox(s, car, "dropoff", tags::down, vec3(0, roofBottom - dropBelowRoof - 0.5f, half + 3.1f),
           vec3(carWidth, 1, 5.8f), true);
}

constexpr float kStandingY = 1.6f;  // where the generator puts standing trains
constexpr float kRampY = 0.6f;
}  // namespace

GameObject& buildStandingTrain(host::Scene& s, int variant) {
    GameObject& car = s.createObject(variant == 2 ? "tauchet2" : "tauchet1");
    car.tag = tags::ship;
    addTrainColliders(s, car, kStandingY);
    addTrainLook(car, kStandingY, variant == 2 ? 1 : 0);
    addTrainMarks(s, car, kStandingY);
    return car;
}

GameObject& buildMovingTrain(host::Scene& s) {
    GameObject& root = s.createObject("tauchetdi");
    root.tag = tags::die;
    // The part that rolls toward the runner; it snaps back onto the root's place.
    GameObject& con = s.createObject("tauchetdi", &root);
    con.tag = tags::die;
    // A kinematic body carries the colliders along as the part rolls.
    con.addComponent<host::Rigidbody>().setKinematic(true);
    auto& cover = con.addComponent<TrainCoinCover>();
    cover.halfWidth = carWidth / 2;
    cover.halfLength = carLength / 2;
    cover.roofTop = roofTop - kStandingY;
    addTrainColliders(s, con, kStandingY);
    addMovingTrainLook(s, con, kStandingY);
    addTrainMarks(s, con, kStandingY);
    root.addComponent<Shipmuving>();
    return root;
}

GameObject& buildRampCar(host::Scene& s) {
    GameObject& car = s.createObject("toa");
    car.tag = tags::taucat;
    // The slope rises from the ground at the front to roof height at the back,
    // where the next row's train begins: the way up onto the roofs. It is
    // crossed with gravity off, so the runner glides up instead of bouncing.
    // Its foot lies a little below the ground, so the runner meets no step.
    const float half = carLength / 2;
    const float rise = roofTop - rampFoot;
    const float angle = std::atan2(rise, carLength);
    const float length = std::hypot(rise, carLength);
    const float slab = 0.6f;  // thick: a runner that sinks into the slope still rides on it
    const vec3 normal(0, std::cos(angle), -std::sin(angle));
    const vec3 mid = vec3(0, rampFoot + rise / 2 - kRampY, 0) - normal * (slab / 2);
    GameObject& ramp = addBox(s, car, "ramp", tags::upcamera, mid, vec3(carWidth, slab, length));
    ramp.transform().setLocalEulerAngles(vec3(-angle * 180 / 3.14159265f, 0, 0));
    // Under the upper half of the slope, well below it so that a climbing runner
    // never touches it: the sides bump, but nothing here kills.
    const float bodyTop = rampFoot + rise / 2 - 1.0f;
    addBox(s, car, "body", tags::shipnotdie, vec3(0, bodyTop / 2 - kRampY, half / 2), vec3(carWidth, bodyTop, half));
    addRampLook(car, kRampY);
    return car;
}

GameObject& buildBarrier(host::Scene& s, BarrierKind kind) {
    // Board heights in world y; the generator puts the object at `originY`.
    struct Shape { const char* name; float originY, boardBottom, boardTop; };
    static constexpr Shape kShapes[] = {
        {"thanhchanthap", 0.5f, 0.25f, 1.0f},    // low: jumped
        {"thanhchancao", 1.4f, 1.15f, 1.85f},    // raised: jumped or rolled under
        {"thanhchancaolon", 2.0f, 1.2f, 3.2f},   // tall sign: rolled under only
    };
    const Shape& sh = kShapes[static_cast<int>(kind)];
    GameObject& bar = s.createObject(sh.name);
    bar.tag = tags::thanhchan;
    const float depth = 0.3f;
    addBox(s, bar, "board", tags::die, vec3(0, (sh.boardBottom + sh.boardTop) / 2 - sh.originY, 0),
           vec3(carWidth, sh.boardTop - sh.boardBottom, depth));
    // Posts at the lane's edges: a lane change into a barrier bumps.
    const float postTop = sh.boardTop + 0.1f;
    for (float side : {-1.f, 1.f})
        addBox(s, bar, side < 0 ? "postleft" : "postright", tags::thanhchan,
               vec3(side * (carWidth / 2 + 0.1f), postTop / 2 - sh.originY, 0), vec3(0.2f, postTop, depth));
    addBarrierLook(bar, static_cast<int>(kind), sh.originY, sh.boardBottom, sh.boardTop, postTop);
    addBarrierMarks(s, bar, static_cast<int>(kind), sh.originY, sh.boardBottom, sh.boardTop);
    return bar;
}

GameObject& buildBridge(host::Scene& s, BridgeKind kind) {
    static constexpr const char* kNames[] = {"cau", "cauleft", "caurigh"};
    GameObject& bridge = s.createObject(kNames[static_cast<int>(kind)]);
    bridge.tag = tags::cau;
    constexpr float originY = 2.4f;
    // High enough that even a super-sneakers jump (top near 7.8) passes under;
    // flights cruise far above it.
    constexpr float deckBottom = 8, deckTop = 8.8f, deckDepth = 2.5f;
    constexpr float pillarX = 4.8f;  // outside the runner's widest reach
    addBox(s, bridge, "deck", tags::cau, vec3(0, (deckBottom + deckTop) / 2 - originY, 0),
           vec3(2 * pillarX + 1, deckTop - deckBottom, deckDepth));
    for (float side : {-1.f, 1.f})
        addBox(s, bridge, side < 0 ? "pillarleft" : "pillarright", tags::cau,
               vec3(side * pillarX, deckBottom / 2 - originY, 0), vec3(0.8f, deckBottom, 1));
    // Under the deck: the run camera comes down so that the deck does not cut
    // through the view of a runner on a roof. A runner on a roof is inside with
    // its head as well as its body (either one leaving ends the zone), jumping
    // or not; a jump from the ground only grazes it. It starts ahead of the
    // deck by about the camera's distance behind the runner.
    constexpr float zoneBottom = roofTop + 0.35f, zoneAhead = 8, zoneBehind = 3;
    addBox(s, bridge, "underdeck", tags::dowleft,
           vec3(0, (zoneBottom + deckBottom) / 2 - originY, (zoneBehind - zoneAhead) / 2),
           vec3(2 * pillarX - 1, deckBottom - zoneBottom, deckDepth + zoneAhead + zoneBehind), true);
    addBridgeLook(bridge, static_cast<int>(kind), originY, deckBottom, deckTop, deckDepth, pillarX);
    return bridge;
}

GameObject& buildPowerPole(host::Scene& s) {
    GameObject& pole = s.createObject("pCylinder14");
    pole.tag = tags::thanhchan;
    constexpr float originY = 2, height = 6;
    // Poles stand between two lanes: they only stop a lane change across them.
    addBox(s, pole, "pole", tags::thanhchan, vec3(0, height / 2 - originY, 0), vec3(0.3f, height, 0.3f));
    // The blinking lamp at the top.
    GameObject& lamp = s.createObject("cd", &pole);
    lamp.transform().setLocalPosition(vec3(0, height - originY + 0.2f, 0));
    addPoleLook(pole, lamp, originY, height);
    pole.addComponent<Cotdien>();
    return pole;
}

}  // namespace scene
