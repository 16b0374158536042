#include "scene/TrackContent.h"

#include "platform/Engine.h"
#include "runstate/Tags.h"
#include "scene/TrackLooks.h"
#include "scene/TrackParts.h"
#include "scene/TrackTemplates.h"
#include "track/Makesupway.h"
#include "runstate/Lanes.h"

using host::GameObject;
using host::vec3;

namespace scene {

namespace {
constexpr float kPieceLength = 80;
constexpr float kShortPieceLength = 40;

// Far behind the start: the generator lays the pieces where they belong.
constexpr float kParkedZ = -1000;

template <class F> host::Template prefab(F build) {
    return host::Template([build](host::Scene& s) -> GameObject& { return build(s); });
}

// The first run's stretch: each obstacle leaves one way past it, the move of
// the hint shown a second before it (the hints start at z 7.89, 28, 40 and 55).
// Trains in the left and middle lanes: go right. Trains in the left and right
// lanes: back left to the middle. Low barriers: jump. Tall barriers: roll.
struct TutorialObstacle {
    enum Kind { Train, LowBarrier, TallBarrier } kind;
    float x, z;
};
constexpr TutorialObstacle kTutorialStretch[] = {
    {TutorialObstacle::Train, lanes::left, 23},        {TutorialObstacle::Train, lanes::middle, 23},
    {TutorialObstacle::Train, lanes::left, 44},        {TutorialObstacle::Train, lanes::right, 44},
    {TutorialObstacle::LowBarrier, lanes::left, 53},   {TutorialObstacle::LowBarrier, lanes::middle, 53},
    {TutorialObstacle::LowBarrier, lanes::right, 53},  {TutorialObstacle::TallBarrier, lanes::left, 65},
    {TutorialObstacle::TallBarrier, lanes::middle, 65}, {TutorialObstacle::TallBarrier, lanes::right, 65},
};

void buildTutorialStretch(host::Scene& s, GameObject& maphd) {
    for (const TutorialObstacle& o : kTutorialStretch) {
        GameObject& g = o.kind == TutorialObstacle::Train        ? buildStandingTrain(s, 1)
                        : o.kind == TutorialObstacle::LowBarrier ? buildBarrier(s, BarrierKind::Low)
                                                                 : buildBarrier(s, BarrierKind::Taller);
        const float y = o.kind == TutorialObstacle::Train ? 1.6f : o.kind == TutorialObstacle::LowBarrier ? 0.5f : 2.f;
        g.transform().setParent(&maphd.transform(), false);
        g.transform().setLocalPosition(vec3(o.x, y, o.z));
    }
}
}  // namespace

void buildTrack(host::Scene& s) {
    // Track roots by name: the activation window never hides what lies under them.
    GameObject& mainmap = s.createObject(names::mainmap);
    auto piece = [&](const char* name, float parkedZ, GameObject* parent) -> GameObject& {
        GameObject& p = buildTrackPiece(s, name, kPieceLength, parent);
        p.transform().setPosition(vec3(0, 0, parkedZ));
        return p;
    };
    GameObject& map1 = piece("Map1", kParkedZ, &mainmap);
    GameObject& map2 = piece("Map2", kParkedZ - 100, &mainmap);
    GameObject& map6 = piece("Map6hamcho", kParkedZ - 200, &mainmap);
    GameObject& map5 = piece("Map5", kParkedZ - 300, &mainmap);
    GameObject& map4 = piece(names::map4, kParkedZ - 400, nullptr);
    // The covered stretch of Map4: the camera dips inside and a coin set is laid.
    addBox(s, map4, "backmap", tags::backmap, vec3(0, 3, 45), vec3(9, 6, 50), true);
    addTunnelLook(s, map4, 20, 70);

    // Behind the start: the platform the menu stands on, from which the line
    // sets off, so the first screen shows no cut end of track.
    GameObject& station = s.createObject("mapstart");
    station.transform().setPosition(vec3(0, 0, -kPieceLength));
    addPlatformLook(station, kPieceLength);

    GameObject& maphd = s.createObject(names::maphd);
    buildTutorialStretch(s, maphd);
    maphd.setActive(false);

    GameObject& self = s.createObject("Makesupway");
    auto& m = self.addComponent<Makesupway>();
    m.makesupway = &mainmap;
    m.makesupwaymap3 = prefab([](host::Scene& sc) -> GameObject& {
        return buildTrackPiece(sc, "makesupwaymap3", kShortPieceLength);
    });
    m.Map1 = &map1;
    m.Map2 = &map2;
    m.Map6hamcho = &map6;
    m.Map5 = &map5;
    m.Map4 = &map4;
    m.MapHowToPlay = &maphd;

    m.makeemtyshipdie1 = prefab([](host::Scene& sc) -> GameObject& { return buildStandingTrain(sc, 1); });
    m.makeemtyshipdie2 = prefab([](host::Scene& sc) -> GameObject& { return buildStandingTrain(sc, 2); });
    m.makeemtyship = prefab(buildRampCar);
    m.makeemtyshipdiemuving = prefab(buildMovingTrain);
    m.makeembars_smore = prefab([](host::Scene& sc) -> GameObject& { return buildBarrier(sc, BarrierKind::Low); });
    m.makeembars_big = prefab([](host::Scene& sc) -> GameObject& { return buildBarrier(sc, BarrierKind::Tall); });
    m.makeembars_biger = prefab([](host::Scene& sc) -> GameObject& { return buildBarrier(sc, BarrierKind::Taller); });
    m.makeembridge = prefab([](host::Scene& sc) -> GameObject& { return buildBridge(sc, BridgeKind::Plain); });
    m.makeembridgeleft = prefab([](host::Scene& sc) -> GameObject& { return buildBridge(sc, BridgeKind::Left); });
    m.makeembridgerigh = prefab([](host::Scene& sc) -> GameObject& { return buildBridge(sc, BridgeKind::Right); });
    m.powerpoles = prefab(buildPowerPole);

    m.makeitemcoin = prefab(buildCoin);
    auto pickup = [](PickupKind k) {
        return prefab([k](host::Scene& sc) -> GameObject& { return buildPickup(sc, k); });
    };
    m.makeitemx2coin = pickup(PickupKind::x2coin);
    m.makeitemnhay = pickup(PickupKind::giay);
    m.makeitemhutcoin = pickup(PickupKind::hutcoin);
    m.makeitembay = pickup(PickupKind::bay);
    m.makeitembaylong = pickup(PickupKind::baylong);
    m.makeitemkey = pickup(PickupKind::key);
    m.makeitembox = pickup(PickupKind::box);
    m.makeitemvan = pickup(PickupKind::van);
}

GameObject& buildTrackPiece(host::Scene& s, const char* name, float length, GameObject* parent) {
    GameObject& p = s.createObject(name, parent);
    addTrackLook(s, p, length);
    return p;
}

}  // namespace scene
