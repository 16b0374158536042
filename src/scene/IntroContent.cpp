#include "scene/IntroContent.h"

#include <string>

#include "intro/IntroProbes.h"
#include "intro/ManagernewSceen.h"
#include "intro/ShipMuvinginItro.h"
#include "intro/mapitro.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scene/TrackLooks.h"
#include "scene/TrackTemplates.h"
#include "scene/art/Characters.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

using host::GameObject;
using host::vec3;
using host::vec4;

namespace scene {

namespace {

// The intro stands around the menu spot, seen from the menu camera behind it
// (looking toward +z). Nothing has a collider, and what stands beside the
// track keeps outside its lanes (|x| > 3.75), so no prop is ever in the
// runner's way; the viaduct over the line hides when the run camera moves off.
constexpr float kVehicleX = 4.6f;     // its thrown wheel flies on along z, clear of the lanes
constexpr float kVehicleFromZ = 6;    // drives toward the camera, stopping at z -7
constexpr float kBusX = -8, kBusZ = 3;
constexpr float kViaductZ = 34, kDeckBottom = 5.6f, kDeckTop = 6.2f;
constexpr float kTunnelX = 9.5f;      // trains heading +x are moved back inside the hill, unseen
constexpr float kWheelRadius = 0.36f;

const vec4 kCartBody = art::srgb(0x2aa8a0), kCartTrim = art::srgb(0xf4f1e8), kTyre = art::srgb(0x24262b);
const vec4 kHub = art::srgb(0xb9c0c8), kBusBody = art::srgb(0xf2b632), kBusStripe = art::srgb(0x2b3a4a);
const vec4 kHill = art::srgb(0x6f9e4f), kHillDark = art::srgb(0x4f7a3a), kTunnelMouth = art::srgb(0x1c1f24);

GameObject& meshObject(host::Scene& s, const char* name, GameObject* parent, const std::string& key,
                       const std::function<art::Mesh()>& build, const vec3& at) {
    GameObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<host::MeshRenderer>(art::cachedMesh(key, build));
    r.castShadows = true;
    return o;
}

art::Mesh wheelMesh() {
    art::Mesh m;
    m.append(art::cylinder(kWheelRadius, 0.24f, 14, kTyre), art::place(vec3(0), vec3(0, 0, 90)));
    m.append(art::cylinder(0.18f, 0.26f, 10, kHub), art::place(vec3(0), vec3(0, 0, 90)));
    // A spoke, so that the wheel's turn shows.
    m.append(art::box({0.27f, 0.06f, 0.3f}, kTyre), art::place(vec3(0)));
    return m;
}

// A small open delivery cart, its front toward -z.
art::Mesh cartMesh() {
    art::Mesh m;
    m.append(art::bevelBox({1.6f, 0.45f, 2.7f}, 0.08f, kCartBody), art::place({0, 0.62f, 0}));
    m.append(art::bevelBox({1.5f, 0.5f, 0.9f}, 0.1f, kCartBody), art::place({0, 1.05f, -0.85f}));  // the bonnet
    m.append(art::box({1.62f, 0.08f, 2.72f}, kCartTrim), art::place({0, 0.86f, 0}));
    m.append(art::bevelBox({1.5f, 0.6f, 0.9f}, 0.06f, kCartTrim), art::place({0, 1.15f, 0.85f}));  // the load box
    m.append(art::box({1.3f, 0.06f, 0.06f}, kTyre), art::place({0, 1.55f, -0.42f}));              // the handlebar
    m.append(art::cylinder(0.04f, 0.7f, 6, kTyre), art::place({0, 1.2f, -0.42f}));
    for (float x : {-0.72f, 0.72f})
        m.append(art::box({0.12f, 0.05f, 0.05f}, kCartTrim), art::place({x, 0.95f, -1.36f}));    // lamps
    return m;
}

art::Mesh busMesh() {
    art::Mesh m;
    m.append(art::bevelBox({2.5f, 2.4f, 9}, 0.2f, kBusBody), art::place({0, 1.65f, 0}));
    m.append(art::box({2.54f, 0.7f, 8.2f}, kBusStripe), art::place({0, 2.15f, 0.2f}));  // windows
    m.append(art::box({2.2f, 0.9f, 0.06f}, kBusStripe), art::place({0, 2.1f, -4.5f}));  // windscreen
    for (float z : {-3, 3})
        for (float x : {-1.2f, 1.2f})
            m.append(art::cylinder(0.45f, 0.3f, 12, kTyre), art::place({x, 0.45f, static_cast<float>(z)}, vec3(0, 0, 90)));
    return m;
}

art::Mesh deckMesh(float x0, float x1) {
    art::Mesh m;
    const float length = x1 - x0, mid = (x0 + x1) / 2;
    m.append(art::box({length, kDeckTop - kDeckBottom, 5}, art::palette::concrete),
             art::place({mid, (kDeckTop + kDeckBottom) / 2, 0}));
    for (float z : {-1.4f, -0.6f, 0.6f, 1.4f})
        m.append(art::box({length, 0.1f, 0.1f}, art::palette::rail), art::place({mid, kDeckTop + 0.05f, z}));
    // Piers, none over the line.
    for (float x = x0 + 4; x < x1; x += 12)
        if (x < -5 || x > 5) m.append(art::box({0.9f, kDeckBottom, 1.4f}, art::palette::pole), art::place({x, kDeckBottom / 2, 0}));
    return m;
}

// A grassy hill the viaduct runs into, its tunnel mouth facing the line.
art::Mesh hillMesh() {
    art::Mesh m;
    m.append(art::bevelBox({30, 9.5f, 14}, 3.5f, kHill), art::place({kTunnelX + 15, 4.75f, 0}));
    m.append(art::bevelBox({17, 4, 9}, 1.8f, kHillDark), art::place({kTunnelX + 18, 10, 0.5f}));
    m.append(art::box({0.3f, 4.2f, 5.8f}, art::palette::concrete), art::place({kTunnelX - 0.1f, kDeckTop + 2.1f, 0}));
    m.append(art::box({0.32f, 3.4f, 4.8f}, kTunnelMouth), art::place({kTunnelX - 0.12f, kDeckTop + 1.7f, 0}));
    return m;
}

// A three-car train whose origin is its rear end, running along its own z.
GameObject& backgroundTrain(host::Scene& s, const char* name, GameObject& parent, float x, float z, int livery) {
    GameObject& train = s.createObject(name, &parent);
    train.transform().setLocalPosition(vec3(x, kDeckTop + 1.6f, z));
    train.transform().setLocalEulerAngles(vec3(0, 90, 0));  // its own +z is world +x
    for (int i = 0; i < 3; ++i) {
        GameObject& car = s.createObject("car", &train);
        car.transform().setLocalPosition(vec3(0, 0, trackgeo::carLength / 2 + 8.0f * static_cast<float>(i)));
        addTrainLook(car, 1.6f, livery);
    }
    train.addComponent<ShipMuvinginItro>();
    return train;
}

const art::HumanoidLook& guardLook() {
    static const art::HumanoidLook look = [] {
        art::HumanoidLook l;
        l.name = "stationguard";
        l.skin = art::srgb(0xc98d62);
        l.hair = art::srgb(0x2b2220);
        l.top = art::srgb(0xf08a24);
        l.accent = art::srgb(0xf7e35a);
        l.legs = art::srgb(0x2e3a55);
        l.shoes = art::srgb(0x1e1e22);
        l.headwear = art::Headwear::Cap;
        return l;
    }();
    return look;
}

void buildVehicleAndBus(host::Scene& s) {
    GameObject& root = s.createObject("ManagernewSceen");
    auto& intro = root.addComponent<ManagernewSceen>();

    GameObject& cart = meshObject(s, "CarmuVingitro", nullptr, "intro/cart", cartMesh, vec3(kVehicleX, 0, kVehicleFromZ));
    for (vec3 at : {vec3(-0.86f, kWheelRadius, -0.9f), vec3(-0.86f, kWheelRadius, 0.9f), vec3(0.86f, kWheelRadius, 0.9f)})
        meshObject(s, "wheel", &cart, "intro/wheel", wheelMesh, at);
    GameObject& wheel = meshObject(s, "banhxe", &cart, "intro/wheel", wheelMesh, vec3(0.86f, kWheelRadius, -0.9f));
    // The chosen character rides, standing on the cart behind the handlebar.
    std::string rider = host::store().getString("nowcharacter");
    if (!art::characterLook(rider)) rider = "nvgirl";
    GameObject& riding = art::buildCharacter(s, rider, &cart);
    riding.name = "thotrenxe";
    riding.transform().setLocalPosition(vec3(0, 0.85f, 0.05f));
    riding.transform().setLocalEulerAngles(vec3(0, 180, 0));  // facing the way it drives

    GameObject& bus = meshObject(s, "bus", nullptr, "intro/bus", busMesh, vec3(kBusX, 0, kBusZ));
    bus.transform().setLocalEulerAngles(vec3(0, 180, 0));  // drives off along +z, beside the line

    intro.CarmuVingitro = &cart;
    intro.banhxe = &wheel;
    intro.bus = &bus;
    intro.thotrenxe = &riding;
    // The character on foot after the accident, beside the cart's stop.
    GameObject& standing = s.createObject("tho");
    for (std::string_view id : art::kCharacterNames) {
        GameObject& model = art::buildCharacter(s, id, &standing);
        model.transform().setLocalPosition(vec3(kVehicleX - 1.4f, 0, ManagernewSceen::stopZ - 0.6f));
        model.transform().setLocalEulerAngles(vec3(0, 200, 0));
        intro.tho.emplace_back(&model);
    }
}

void buildIntroMap(host::Scene& s) {
    GameObject& root = s.createObject("mapitro");
    auto& map = root.addComponent<mapitro>();

    GameObject& guard = art::buildHumanoid(s, guardLook());
    guard.name = "CSSidie";
    guard.transform().setPosition(vec3(-3, 0, -3.5f));
    guard.transform().setEulerAngles(vec3(0, 160, 0));
    map.CSSidie = &guard;

    GameObject& props = s.createObject("mapitroativer");
    props.transform().setPosition(vec3(0, 0, kViaductZ));
    meshObject(s, "viaduct", &props, "intro/viaduct", [] { return deckMesh(-90, kTunnelX + 30); }, vec3(0));
    meshObject(s, "hill", &props, "intro/hill", hillMesh, vec3(0));
    backgroundTrain(s, "Shipmuvingleft", props, -40, -1, 1);
    backgroundTrain(s, "Shipmuvingright", props, 60, 1, 2);
    map.mapitroativer = &props;
}

} // namespace

void buildIntro(host::Scene& s) {
    buildVehicleAndBus(s);
    buildIntroMap(s);
    registerIntroProbes();
}

} // namespace scene
