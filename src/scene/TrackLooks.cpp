#include "scene/TrackLooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "scene/TrackTemplates.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "runstate/Lanes.h"

namespace scene {

namespace {
using art::Mesh;
using art::place;
using host::vec3;
using host::vec4;
using namespace trackgeo;
namespace pal = art::palette;

host::MeshRenderer& show(host::GameObject& o, host::MeshPtr mesh) {
    return o.addComponent<host::MeshRenderer>(std::move(mesh));
}

// Props the run camera passes close by fade from this far, so that none
// sweeps across the picture: a pole between two lanes, a bridge, a barrier
// high enough for the camera to skim over it.
constexpr float kCameraClearance = 2.5f;
// A barrier in the runner's own lane stands between the eye and the runner
// while the runner goes under or over it: it fades from about the eye's
// distance to the runner (more while the lens rises over the pursuer), so
// that it never hides the runner.
constexpr float kEyeToRunner = 10;

std::string key(const char* what, float a, float b = 0) {
    return std::string("track/") + what + "/" + std::to_string(a) + "/" + std::to_string(b);
}

constexpr float kWheelRadius = 0.3f;
constexpr float kWheelX = 0.78f;
const vec4 kUnderframe = art::srgb(0x2d2f33);

// Where the axles are, along z from the car's middle.
constexpr float kAxles[] = {-carLength / 2 + 0.85f, -carLength / 2 + 1.95f, carLength / 2 - 1.95f, carLength / 2 - 0.85f};

// Trains are drawn plainer from this far off.
constexpr float kTrainFar = 30;

// The pale spokes of a pair of wheels on their axle, centred on it, which show
// them turn. The wheels themselves would lie within the bogie and the body,
// their rims flush with the bogie's sides in its colour: no eye sees them.
// From afar only the spokes' outer faces.
Mesh axleMesh(bool far = false) {
    Mesh m;
    for (float side : {-1.f, 1.f}) {
        const unsigned out = side < 0 ? art::faces::minusX : art::faces::plusX;
        for (vec3 spoke : {vec3(0.03f, 2 * kWheelRadius - 0.06f, 0.09f), vec3(0.03f, 0.09f, 2 * kWheelRadius - 0.06f)})
            m.append(art::boxFaces(spoke, far ? out : art::faces::all, pal::rail), place({side * (kWheelX + 0.08f), 0, 0}));
    }
    return m;
}

float axleY(float originY) { return 0.05f - originY + 0.28f; }

// A car in full, or from afar: there the windows and lamps are their outer
// faces alone, their thin edges too small to make out. Their inner faces lie
// within the body either way.
Mesh trainMesh(float originY, int livery, bool wheels = true, bool far = false) {
    const art::Livery& c = pal::liveries[static_cast<std::size_t>(livery % 4)];
    const float bottom = 0.05f - originY, top = roofTop - originY;
    const float half = carLength / 2;
    const vec4 dark = kUnderframe;
    // Bogies and the body resting on them.
    Mesh m;
    for (float z : {-half + 1.4f, half - 1.4f})
        m.append(art::box({1.7f, 0.45f, 1.8f}, dark), place({0, bottom + 0.22f, z}));
    if (wheels)
        for (float z : kAxles) m.append(axleMesh(far), place({0, axleY(originY), z}));
    const float bodyBottom = bottom + 0.45f, bodyTop = top - 0.1f;
    m.append(art::bevelBox({carWidth, bodyTop - bodyBottom, carLength}, 0.12f, c.body),
             place({0, (bodyBottom + bodyTop) / 2, 0}));
    m.append(art::bevelBox({carWidth - 0.3f, 0.14f, carLength - 0.3f}, 0.05f, c.roof), place({0, bodyTop + 0.05f, 0}));
    m.append(art::box({carWidth + 0.02f, 0.22f, carLength - 0.4f}, c.stripe), place({0, bodyBottom + 0.55f, 0}));
    // Side windows.
    const float winY = bodyTop - 0.75f;
    using namespace art::faces;
    for (float side : {-1.f, 1.f})
        for (int w = 0; w < 4; ++w)
            m.append(art::boxFaces({0.04f, 0.75f, 1.2f}, far ? (side < 0 ? minusX : plusX) : all & ~(side < 0 ? plusX : minusX), c.window),
                     place({side * (carWidth / 2 + 0.01f), winY, -2.4f + 1.6f * static_cast<float>(w)}));
    // The front that faces the runner: windscreen and lamps.
    const unsigned front = far ? minusZ : all & ~plusZ;
    m.append(art::boxFaces({1.7f, 0.85f, 0.04f}, front, c.window), place({0, winY, -half - 0.01f}));
    for (float side : {-1.f, 1.f})
        m.append(art::boxFaces({0.3f, 0.2f, 0.05f}, front, pal::pickupGlow), place({side * 0.65f, bodyBottom + 0.35f, -half - 0.02f}));
    return m;
}

// The moving train's front: a yellow and black hazard band, big lit lamps and
// a red lamp on the roof, so that it reads as coming at the runner.
Mesh movingTrainMesh(float originY, bool far = false) {
    Mesh m = trainMesh(originY, 2, false, far);
    const unsigned front = far ? art::faces::minusZ : art::faces::all;
    const float bottom = 0.05f - originY;
    const float half = carLength / 2;
    const float bodyBottom = bottom + 0.45f;
    const int stripes = 8;
    const float w = carWidth / stripes;
    for (int i = 0; i < stripes; ++i)
        m.append(art::boxFaces({w, 0.5f, 0.05f}, front, i % 2 ? pal::barrierBlack : pal::barrierYellow),
                 place({-carWidth / 2 + w * (static_cast<float>(i) + 0.5f), bodyBottom + 0.25f, -half - 0.03f}));
    for (float side : {-1.f, 1.f}) {
        m.append(art::boxFaces({0.5f, 0.34f, 0.06f}, front, pal::barrierWhite), place({side * 0.62f, bodyBottom + 0.82f, -half - 0.04f}));
        m.append(art::boxFaces({0.36f, 0.22f, 0.07f}, front, art::srgb(0xfffbe0)), place({side * 0.62f, bodyBottom + 0.82f, -half - 0.05f}));
    }
    // A red lamp on the roof's front edge.
    m.append(art::box({0.36f, 0.12f, 0.16f}, pal::barrierRed), place({0, roofTop - originY + 0.02f, -half + 0.2f}));
    return m;
}

Mesh rampMesh(float originY) {
    const art::Livery& c = pal::liveries[3];
    const float ground = -originY;
    const float angle = std::atan2(roofTop - rampFoot, carLength);
    const float length = std::hypot(roofTop - rampFoot, carLength);
    const vec4 dark = art::srgb(0x2d2f33);
    Mesh out;
    out.append(art::box({carWidth - 0.2f, 0.35f, carLength}, dark), place({0, ground + 0.2f, 0}));
    // The slope, with raised edges in the stripe colour.
    const vec3 mid(0, ground + (rampFoot + roofTop) / 2 - 0.1f, 0);
    const vec3 tilt(-angle * 180 / 3.14159265f, 0, 0);
    out.append(art::box({carWidth, 0.2f, length}, c.body), place(mid, tilt));
    for (float side : {-1.f, 1.f})
        out.append(art::box({0.12f, 0.16f, length}, c.stripe), place(mid + vec3(side * (carWidth / 2 - 0.06f), 0.15f, 0), tilt));
    // Struts under the slope.
    for (int i = 1; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 4;
        const float z = -carLength / 2 + t * carLength, h = t * roofTop - 0.3f;
        for (float side : {-1.f, 1.f})
            out.append(art::box({0.16f, h, 0.16f}, c.roof), place({side * (carWidth / 2 - 0.2f), ground + 0.35f + h / 2, z}));
    }
    return out;
}

Mesh barrierMesh(int kind, float originY, float boardBottom, float boardTop, float postTop) {
    Mesh m;
    const float y0 = -originY;  // the ground
    auto stripes = [&](float bottom, float top, float depth, const vec4& a, const vec4& b, int count) {
        const float w = carWidth / static_cast<float>(count);
        for (int i = 0; i < count; ++i)
            m.append(art::box({w, top - bottom, depth}, i % 2 ? b : a),
                     place({-carWidth / 2 + w * (static_cast<float>(i) + 0.5f), (bottom + top) / 2 + y0, 0}));
    };
    for (float side : {-1.f, 1.f}) {
        m.append(art::box({0.14f, postTop, 0.14f}, pal::barrierLeg), place({side * (carWidth / 2 + 0.1f), postTop / 2 + y0, 0}));
        m.append(art::box({0.5f, 0.06f, 0.6f}, pal::barrierLeg), place({side * (carWidth / 2 + 0.1f), 0.03f + y0, 0}));
    }
    switch (kind) {
    case 0:  // low: a hazard board with a dark skirt down to the ground, nothing to roll under
        stripes(boardBottom, boardTop, 0.2f, pal::barrierYellow, pal::barrierBlack, 8);
        m.append(art::box({carWidth, boardBottom, 0.12f}, pal::barrierBlack), place({0, boardBottom / 2 + y0, 0.03f}));
        break;
    case 1:  // raised: a thin board on open legs, the way under plain to see
        stripes(boardBottom, boardTop, 0.16f, pal::barrierBlue, pal::barrierWhite, 6);
        break;
    default: {  // tall: slats across a red frame, high off the ground, with arrows pointing under
        const vec4 frame = pal::barrierRed;
        m.append(art::box({carWidth + 0.1f, 0.14f, 0.18f}, frame), place({0, boardTop - 0.07f + y0, 0}));
        m.append(art::box({carWidth + 0.1f, 0.14f, 0.18f}, frame), place({0, boardBottom + 0.07f + y0, 0}));
        constexpr int kSlats = 4;
        const float inner = boardTop - boardBottom - 0.28f, slat = inner / (2 * kSlats - 1);
        for (int i = 0; i < kSlats; ++i)
            m.append(art::box({carWidth, slat, 0.1f}, i % 2 ? frame : pal::barrierWhite),
                     place({0, boardBottom + 0.14f + slat * (2 * static_cast<float>(i) + 0.5f) + y0, 0}));
        // Chevrons on the bottom rail, pointing down to the gap under the sign.
        for (float x : {-0.6f, 0.f, 0.6f})
            for (float side : {-1.f, 1.f})
                m.append(art::box({0.2f, 0.05f, 0.02f}, pal::barrierWhite),
                         place({x + side * 0.07f, boardBottom + 0.07f + y0, -0.1f}, {0, 0, side * 35}));
        break;
    }
    }
    return m;
}

Mesh bridgeMesh(int kind, float originY, float deckBottom, float deckTop, float deckDepth, float pillarX) {
    Mesh m;
    const float span = 2 * pillarX + 1;
    m.append(art::box({span, deckTop - deckBottom, deckDepth}, pal::concrete), place({0, (deckBottom + deckTop) / 2 - originY, 0}));
    for (float side : {-1.f, 1.f}) {
        m.append(art::box({0.8f, deckBottom, 1}, pal::concrete), place({side * pillarX, deckBottom / 2 - originY, 0}));
        m.append(art::box({span, 0.7f, 0.08f}, pal::pole), place({0, deckTop + 0.35f - originY, side * (deckDepth / 2 - 0.04f)}));
    }
    // Stairs down on one side, carried by two stringers on posts.
    if (kind != 0) {
        const float side = kind == 1 ? -1.f : 1.f, x = side * (pillarX + 1.3f);
        constexpr int kSteps = 12;
        constexpr float tread = 0.7f;
        const float rise = deckTop / kSteps, start = deckDepth / 2 + tread / 2;
        for (int i = 0; i < kSteps; ++i) {
            const float h = deckTop - rise * static_cast<float>(i);
            m.append(art::box({1.6f, 0.2f, tread}, pal::concrete), place({x, h - 0.1f - originY, start + tread * static_cast<float>(i)}));
        }
        const float run = tread * kSteps, angle = glm::degrees(std::atan2(deckTop, run));
        const float length = std::hypot(deckTop, run);
        for (float dx : {-0.75f, 0.75f}) {
            m.append(art::box({0.16f, 0.35f, length}, pal::pole),
                     place({x + dx, deckTop / 2 - 0.35f - originY, start - tread / 2 + run / 2}, {angle, 0, 0}));
            for (int i : {3, 7, 10}) {
                const float h = deckTop - rise * static_cast<float>(i) - 0.45f;
                m.append(art::box({0.16f, h, 0.16f}, pal::pole), place({x + dx, h / 2 - originY, start + tread * static_cast<float>(i)}));
            }
        }
    }
    return m;
}

Mesh poleMesh(float originY, float height) {
    Mesh m = art::cylinder(0.15f, height, 8, pal::pole);
    Mesh out;
    out.append(m, place({0, height / 2 - originY, 0}));
    out.append(art::box({1.8f, 0.12f, 0.12f}, pal::pole), place({0, height - 0.4f - originY, 0}));
    for (float x : {-0.8f, 0.8f})
        out.append(art::cylinder(0.06f, 0.2f, 6, pal::barrierWhite), place({x, height - 0.25f - originY, 0}));
    return out;
}

// Lanes are drawn in stretches this long, each near or far on its own.
constexpr float kLaneStretch = 20;
// From this far off a stretch's sleepers are drawn plainer.
constexpr float kLaneFar = 30;

// Sleepers every unit and the two rails of one lane, `length` long. Their
// undersides lie on the gravel and the sleepers: no eye ever sees them.
Mesh laneMesh(float length) {
    Mesh m;
    const int count = static_cast<int>(length);
    const unsigned sleeper = art::faces::all & ~art::faces::minusY;
    for (int i = 0; i < count; ++i)
        m.append(art::boxFaces({2.1f, 0.12f, 0.35f}, sleeper, pal::sleeper), place({0, 0.04f, static_cast<float>(i) + 0.5f}));
    for (float side : {-0.72f, 0.72f}) {
        m.append(art::boxFaces({0.1f, 0.14f, length}, sleeper, pal::rail), place({side, 0.17f, length / 2}));
        m.append(art::boxFaces({0.1f, 0.02f, length}, sleeper, pal::railTop), place({side, 0.25f, length / 2}));
    }
    return m;
}

// The same lane from afar, where a sleeper's ends and the rails' are too
// small to make out.
Mesh farLaneMesh(float length) {
    Mesh m;
    const int count = static_cast<int>(length);
    using namespace art::faces;
    for (int i = 0; i < count; ++i)
        m.append(art::boxFaces({2.1f, 0.12f, 0.35f}, plusY | minusZ | plusZ, pal::sleeper), place({0, 0.04f, static_cast<float>(i) + 0.5f}));
    for (float side : {-0.72f, 0.72f}) {
        m.append(art::boxFaces({0.1f, 0.14f, length}, minusX | plusX, pal::rail), place({side, 0.17f, length / 2}));
        m.append(art::boxFaces({0.1f, 0.02f, length}, minusX | plusX | plusY, pal::railTop), place({side, 0.25f, length / 2}));
    }
    return m;
}

// The gravel bed alone: the grass either side is the world's ground, which has
// no edge to show where one piece ends.
Mesh bedMesh(float length) {
    Mesh m;
    m.append(art::box({pieceWidth, 0.3f, length}, pal::gravel), place({0, -0.17f, length / 2}));
    return m;
}
// A ring in the pickup's colour around a bold icon, facing the runner (-z);
// the part spins about z. No pickup uses the coins' gold or their disc shape.
Mesh pickupMesh(int kind) {
    const vec4 white = pal::barrierWhite, silver = pal::railTop, dark = pal::barrierBlack;
    static const vec4 colours[] = {pal::pickupDouble, pal::pickupSneakers, pal::pickupMagnet, pal::pickupJetpack,
                                   pal::pickupFlight, pal::key, pal::pickupBox, pal::pickupBoard};
    const vec4 colour = colours[kind];
    Mesh m;
    constexpr int kSegments = 16;
    constexpr float kRing = 0.6f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kSegments;
        const float r = glm::radians(a);
        m.append(art::box({0.26f, 0.1f, 0.12f}, colour), place({kRing * std::sin(r), kRing * std::cos(r), 0}, {0, 0, -a}));
    }
    auto bar = [&](vec3 at, vec3 size, const vec4& c, float roll = 0) {
        m.append(art::bevelBox(size, std::min({size.x, size.y, size.z}) * 0.3f, c), place(at, {0, 0, roll}));
    };
    switch (static_cast<PickupKind>(kind)) {
    case PickupKind::x2coin:  // a violet badge reading "x2"
        m.append(art::cylinder(0.5f, 0.08f, 6, colour), place({0, 0, 0.04f}, {90, 0, 0}));
        bar({-0.2f, 0, -0.04f}, {0.07f, 0.36f, 0.05f}, white, 40);
        bar({-0.2f, 0, -0.04f}, {0.07f, 0.36f, 0.05f}, white, -40);
        for (float y : {0.16f, 0.0f, -0.16f}) bar({0.16f, y, -0.04f}, {0.24f, 0.06f, 0.05f}, white);
        bar({0.25f, 0.08f, -0.04f}, {0.06f, 0.16f, 0.05f}, white);
        bar({0.07f, -0.08f, -0.04f}, {0.06f, 0.16f, 0.05f}, white);
        break;
    case PickupKind::giay:  // a lime sneaker, side on
        bar({0, -0.02f, 0}, {0.62f, 0.24f, 0.3f}, colour);
        bar({-0.17f, 0.16f, 0}, {0.26f, 0.2f, 0.28f}, colour);
        bar({0.02f, -0.18f, 0}, {0.7f, 0.08f, 0.32f}, white);
        bar({0.05f, 0.02f, -0.16f}, {0.3f, 0.05f, 0.02f}, white, 20);
        break;
    case PickupKind::hutcoin:  // a red horseshoe magnet with silver tips
        for (float x : {-0.2f, 0.2f}) {
            bar({x, 0.02f, 0}, {0.14f, 0.4f, 0.16f}, colour);
            bar({x, 0.27f, 0}, {0.14f, 0.12f, 0.16f}, silver);
        }
        bar({0, -0.2f, 0}, {0.54f, 0.14f, 0.16f}, colour);
        break;
    case PickupKind::bay:  // two silver tanks on an orange pack, a flame below
        bar({0, 0, 0.06f}, {0.5f, 0.5f, 0.1f}, colour);
        for (float x : {-0.13f, 0.13f}) {
            m.append(art::capsule(0.1f, 0.46f, 10, 3, silver), place({x, 0.03f, -0.06f}));
            m.append(art::frustum(0.08f, 0, 0.18f, 8, pal::pickupGlow), place({x, -0.3f, -0.06f}, {180, 0, 0}));
        }
        break;
    case PickupKind::baylong:  // white wings either side of a blue body
        bar({0, 0, 0}, {0.16f, 0.5f, 0.16f}, colour);
        for (float side : {-1.f, 1.f}) bar({side * 0.26f, 0.04f, 0}, {0.38f, 0.12f, 0.06f}, white, side * -15);
        m.append(art::frustum(0.08f, 0, 0.16f, 8, white), place({0, 0.33f, 0}));
        break;
    case PickupKind::key:  // a cyan key: bow, shank and bit
        m.append(art::cylinder(0.16f, 0.08f, 12, colour), place({0, 0.2f, 0}, {90, 0, 0}));
        m.append(art::cylinder(0.07f, 0.1f, 10, dark), place({0, 0.2f, 0}, {90, 0, 0}));
        bar({0, -0.08f, 0}, {0.08f, 0.42f, 0.08f}, colour);
        bar({0.09f, -0.24f, 0}, {0.12f, 0.06f, 0.08f}, colour);
        bar({0.07f, -0.13f, 0}, {0.08f, 0.06f, 0.08f}, colour);
        break;
    case PickupKind::box:  // a teal box tied with a white ribbon
        bar({0, 0, 0}, {0.52f, 0.52f, 0.4f}, colour);
        bar({0, 0, -0.01f}, {0.1f, 0.54f, 0.42f}, white);
        bar({0, 0, -0.01f}, {0.54f, 0.1f, 0.42f}, white);
        break;
    case PickupKind::van:  // a pink board, tipped toward the runner
        m.append(art::bevelBox({0.3f, 0.06f, 0.8f}, 0.025f, colour), place({0, 0, 0}, {70, 0, 0}));
        m.append(art::box({0.08f, 0.07f, 0.66f}, white), place({0, 0.01f, -0.02f}, {70, 0, 0}));
        break;
    }
    return m;
}
}  // namespace

void addTrainLook(host::GameObject& car, float originY, int livery) {
    const float l = static_cast<float>(livery);
    host::MeshRenderer& r = show(car, art::cachedMesh(key("train", originY, l), [&] { return trainMesh(originY, livery); }));
    r.farMesh = art::cachedMesh(key("fartrain", originY, l), [&] { return trainMesh(originY, livery, true, true); });
    r.farDistance = kTrainFar;
}

void addMovingTrainLook(host::Scene& s, host::GameObject& car, float originY) {
    host::MeshRenderer& r = show(car, art::cachedMesh(key("movingtrain", originY), [&] { return movingTrainMesh(originY); }));
    r.farMesh = art::cachedMesh(key("farmovingtrain", originY), [&] { return movingTrainMesh(originY, true); });
    r.farDistance = kTrainFar;
    const host::MeshPtr axle = art::cachedMesh("track/axle", [] { return axleMesh(); });
    const host::MeshPtr farAxle = art::cachedMesh("track/faraxle", [] { return axleMesh(true); });
    auto& wheels = car.addComponent<RollingWheels>();
    wheels.radius = kWheelRadius;
    for (float z : kAxles) {
        host::GameObject& a = s.createObject("axle", &car);
        a.transform().setLocalPosition({0, axleY(originY), z});
        host::MeshRenderer& w = show(a, axle);
        w.farMesh = farAxle;
        w.farDistance = kTrainFar;
        wheels.axles.emplace_back(&a);
    }
}

void RollingWheels::lateUpdate() {
    const float z = transform().position().z;
    const float moved = z - lastZ_;
    lastZ_ = z;
    // A snap back onto the train's place is no roll.
    if (!started_ || std::abs(moved) > kLongestStep) {
        started_ = true;
        return;
    }
    const float degrees = glm::degrees(moved / radius);
    for (auto& a : axles)
        if (a) a->transform().rotate({degrees, 0, 0});
}

void addRampLook(host::GameObject& car, float originY) {
    show(car, art::cachedMesh(key("ramp", originY), [&] { return rampMesh(originY); }));
}

void addBarrierLook(host::GameObject& bar, int kind, float originY, float boardBottom, float boardTop, float postTop) {
    host::MeshRenderer& r = show(bar, art::cachedMesh(key("barrier", static_cast<float>(kind)),
                                                      [&] { return barrierMesh(kind, originY, boardBottom, boardTop, postTop); }));
    if (kind > 0) r.fadeNearCamera = kEyeToRunner;
}

void addBridgeLook(host::GameObject& bridge, int kind, float originY, float deckBottom, float deckTop, float deckDepth,
                   float pillarX) {
    show(bridge, art::cachedMesh(key("bridge", static_cast<float>(kind)),
                                 [&] { return bridgeMesh(kind, originY, deckBottom, deckTop, deckDepth, pillarX); }))
        .fadeNearCamera = kCameraClearance;
}

void addPoleLook(host::GameObject& pole, host::GameObject& lamp, float originY, float height) {
    // A pole stands between two lanes, right beside the camera's path: it fades from further off.
    show(pole, art::cachedMesh(key("pole", originY, height), [&] { return poleMesh(originY, height); })).fadeNearCamera =
        2 * kCameraClearance;
    show(lamp, art::cachedMesh("track/polelamp", [] { return art::sphere(0.14f, 8, 5, pal::barrierRed); })).fadeNearCamera =
        2 * kCameraClearance;
}

void addCoinLook(host::GameObject& coincon) {
    // One plain ten-sided disc: there are 300 of them in view at worst, so
    // vertices are what a coin must save on.
    show(coincon, art::cachedMesh("track/coin", [] {
        Mesh m;
        m.append(art::cylinder(0.4f, 0.1f, 10, pal::coinGold), place({0, 0, 0}, {90, 0, 0}));
        return m;
    }));
}

void addPickupLook(host::GameObject& conitem, int kind) {
    show(conitem, art::cachedMesh(key("pickup", static_cast<float>(kind)), [kind] { return pickupMesh(kind); }));
}

void addTrackLook(host::Scene& s, host::GameObject& piece, float length) {
    show(s.createObject("bed", &piece), art::cachedMesh(key("bed", length), [length] { return bedMesh(length); }));
    const float stretch = std::min(length, kLaneStretch);
    const host::MeshPtr lane = art::cachedMesh(key("lane", stretch), [stretch] { return laneMesh(stretch); });
    const host::MeshPtr far = art::cachedMesh(key("farlane", stretch), [stretch] { return farLaneMesh(stretch); });
    for (float x : {lanes::left, lanes::middle, lanes::right}) {
        host::GameObject& l = s.createObject("rails", &piece);
        l.transform().setLocalPosition(vec3(x, 0, 0));
        for (float z = 0; z < length; z += stretch) {
            host::GameObject& part = s.createObject("stretch", &l);
            part.transform().setLocalPosition(vec3(0, 0, z));
            host::MeshRenderer& r = show(part, lane);
            r.farMesh = far;
            r.farDistance = kLaneFar;
        }
    }
}

void addPlatformLook(host::GameObject& piece, float length) {
    show(piece, art::cachedMesh(key("platform", length), [length] {
        Mesh m;
        // Its top just under the menu model's feet; its far edge where the track begins.
        constexpr float top = 0.02f, depth = 0.3f;
        m.append(art::box({pieceWidth + 1, depth, length}, pal::concrete), place({0, top - depth / 2, length / 2}));
        m.append(art::box({pieceWidth + 1, 0.01f, 0.35f}, pal::barrierYellow), place({0, top + 0.005f, length - 0.6f}));
        m.append(art::box({pieceWidth + 1.1f, 0.12f, 0.2f}, pal::gravelDark), place({0, top - 0.05f, length - 0.05f}));
        return m;
    }));
}

void addTunnelLook(host::Scene& s, host::GameObject& piece, float z0, float z1) {
    host::GameObject& t = s.createObject("tunnel", &piece);
    show(t, art::cachedMesh(key("tunnel", z0, z1), [z0, z1] {
        Mesh m;
        const float len = z1 - z0, mid = (z0 + z1) / 2;
        const vec4 wall = pal::concrete, dark = pal::gravelDark;
        for (float side : {-1.f, 1.f})
            m.append(art::box({1, 9, len}, wall), place({side * (pieceWidth / 2 + 0.5f), 4.5f, mid}));
        m.append(art::box({pieceWidth + 2, 1, len}, wall), place({0, 9.5f, mid}));
        // The portal's lintel, darker so the mouth reads from afar.
        m.append(art::box({pieceWidth + 2.4f, 1.6f, 1}, dark), place({0, 9.2f, z0}));
        return m;
    }));
}

}  // namespace scene
