#include "scene/TrackLooks.h"

#include <cmath>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "scene/TrackTemplates.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

namespace scene {

namespace {
using art::Mesh;
using art::place;
using host::vec3;
using host::vec4;
using namespace trackgeo;
namespace pal = art::palette;

void show(host::GameObject& o, host::MeshPtr mesh) { o.addComponent<host::MeshRenderer>(std::move(mesh)); }

std::string key(const char* what, float a, float b = 0) {
    return std::string("track/") + what + "/" + std::to_string(a) + "/" + std::to_string(b);
}

Mesh trainMesh(float originY, int livery) {
    const art::Livery& c = pal::liveries[static_cast<std::size_t>(livery % 4)];
    const float bottom = 0.05f - originY, top = roofTop - originY;
    const float half = carLength / 2;
    const vec4 dark = art::srgb(0x2d2f33);
    // Bogies and the body resting on them.
    Mesh m;
    for (float z : {-half + 1.4f, half - 1.4f}) {
        m.append(art::box({1.7f, 0.45f, 1.8f}, dark), place({0, bottom + 0.22f, z}));
        for (float side : {-1.f, 1.f})
            for (float dz : {-0.55f, 0.55f})
                m.append(art::cylinder(0.3f, 0.14f, 10, dark), place({side * 0.78f, bottom + 0.28f, z + dz}, {0, 0, 90}));
    }
    const float bodyBottom = bottom + 0.45f, bodyTop = top - 0.1f;
    m.append(art::bevelBox({carWidth, bodyTop - bodyBottom, carLength}, 0.12f, c.body),
             place({0, (bodyBottom + bodyTop) / 2, 0}));
    m.append(art::bevelBox({carWidth - 0.3f, 0.14f, carLength - 0.3f}, 0.05f, c.roof), place({0, bodyTop + 0.05f, 0}));
    m.append(art::box({carWidth + 0.02f, 0.22f, carLength - 0.4f}, c.stripe), place({0, bodyBottom + 0.55f, 0}));
    // Side windows.
    const float winY = bodyTop - 0.75f;
    for (float side : {-1.f, 1.f})
        for (int w = 0; w < 4; ++w)
            m.append(art::box({0.04f, 0.75f, 1.2f}, c.window),
                     place({side * (carWidth / 2 + 0.01f), winY, -2.4f + 1.6f * static_cast<float>(w)}));
    // The front that faces the runner: windscreen and lamps.
    m.append(art::box({1.7f, 0.85f, 0.04f}, c.window), place({0, winY, -half - 0.01f}));
    for (float side : {-1.f, 1.f})
        m.append(art::box({0.3f, 0.2f, 0.05f}, pal::pickupGlow), place({side * 0.65f, bodyBottom + 0.35f, -half - 0.02f}));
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
    const vec4 a = kind == 1 ? pal::barrierYellow : pal::barrierRed;
    const vec4 b = kind == 1 ? pal::barrierBlack : pal::barrierWhite;
    Mesh m;
    constexpr int kStripes = 6;
    const float w = carWidth / kStripes;
    for (int i = 0; i < kStripes; ++i)
        m.append(art::box({w, boardTop - boardBottom, 0.2f}, i % 2 ? b : a),
                 place({-carWidth / 2 + w * (static_cast<float>(i) + 0.5f), (boardBottom + boardTop) / 2 - originY, 0}));
    for (float side : {-1.f, 1.f}) {
        m.append(art::box({0.14f, postTop, 0.14f}, pal::barrierLeg), place({side * (carWidth / 2 + 0.1f), postTop / 2 - originY, 0}));
        m.append(art::box({0.5f, 0.06f, 0.6f}, pal::barrierLeg), place({side * (carWidth / 2 + 0.1f), 0.03f - originY, 0}));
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
    // Stairs down on one side.
    if (kind != 0) {
        const float side = kind == 1 ? -1.f : 1.f;
        constexpr int kSteps = 12;
        for (int i = 0; i < kSteps; ++i) {
            const float h = deckTop * (1 - static_cast<float>(i) / kSteps);
            m.append(art::box({1.6f, 0.2f, 0.7f}, pal::concrete),
                     place({side * (pillarX + 1.3f), h - 0.1f - originY, deckDepth / 2 + 0.35f + 0.7f * static_cast<float>(i)}));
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

Mesh laneMesh(float length) {
    // Sleepers every unit and the two rails of one lane.
    Mesh m;
    const int count = static_cast<int>(length);
    for (int i = 0; i < count; ++i)
        m.append(art::box({2.1f, 0.12f, 0.35f}, pal::sleeper), place({0, 0.04f, static_cast<float>(i) + 0.5f}));
    for (float side : {-0.72f, 0.72f}) {
        m.append(art::box({0.1f, 0.14f, length}, pal::rail), place({side, 0.17f, length / 2}));
        m.append(art::box({0.1f, 0.02f, length}, pal::railTop), place({side, 0.25f, length / 2}));
    }
    return m;
}

Mesh bedMesh(float length) {
    Mesh m;
    m.append(art::box({pieceWidth, 0.3f, length}, pal::gravel), place({0, -0.17f, length / 2}));
    for (float side : {-1.f, 1.f})
        m.append(art::box({16, 0.3f, length}, pal::trackside), place({side * (pieceWidth / 2 + 8), -0.2f, length / 2}));
    return m;
}
}  // namespace

void addTrainLook(host::GameObject& car, float originY, int livery) {
    show(car, art::cachedMesh(key("train", originY, static_cast<float>(livery)), [&] { return trainMesh(originY, livery); }));
}

void addRampLook(host::GameObject& car, float originY) {
    show(car, art::cachedMesh(key("ramp", originY), [&] { return rampMesh(originY); }));
}

void addBarrierLook(host::GameObject& bar, int kind, float originY, float boardBottom, float boardTop, float postTop) {
    show(bar, art::cachedMesh(key("barrier", static_cast<float>(kind)),
                              [&] { return barrierMesh(kind, originY, boardBottom, boardTop, postTop); }));
}

void addBridgeLook(host::GameObject& bridge, int kind, float originY, float deckBottom, float deckTop, float deckDepth,
                   float pillarX) {
    show(bridge, art::cachedMesh(key("bridge", static_cast<float>(kind)),
                                 [&] { return bridgeMesh(kind, originY, deckBottom, deckTop, deckDepth, pillarX); }));
}

void addPoleLook(host::GameObject& pole, host::GameObject& lamp, float originY, float height) {
    show(pole, art::cachedMesh(key("pole", originY, height), [&] { return poleMesh(originY, height); }));
    show(lamp, art::cachedMesh("track/polelamp", [] { return art::sphere(0.14f, 8, 5, pal::barrierRed); }));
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
    show(conitem, art::cachedMesh(key("pickup", static_cast<float>(kind)), [kind] {
        Mesh m = art::sphere(0.55f, 12, 7, vec4(pal::pickupGlow.x, pal::pickupGlow.y, pal::pickupGlow.z, 1));
        Mesh out;
        out.append(m, place({0, 0, 0}, {0, 0, 0}, {1, 1, 0.25f}));
        const vec4 red = pal::barrierRed, blue = pal::liveries[1].body, dark = pal::barrierBlack;
        switch (static_cast<PickupKind>(kind)) {
        case PickupKind::x2coin:
            for (float x : {-0.14f, 0.14f})
                out.append(art::cylinder(0.26f, 0.06f, 12, pal::coinGold), place({x, x, -0.16f}, {90, 0, 0}));
            break;
        case PickupKind::giay:
            out.append(art::bevelBox({0.3f, 0.2f, 0.55f}, 0.06f, red), place({0, -0.05f, -0.18f}));
            out.append(art::box({0.32f, 0.06f, 0.58f}, pal::sole), place({0, -0.17f, -0.18f}));
            break;
        case PickupKind::hutcoin:
            for (float x : {-0.17f, 0.17f}) out.append(art::box({0.12f, 0.4f, 0.12f}, red), place({x, 0.05f, -0.18f}));
            out.append(art::box({0.46f, 0.12f, 0.12f}, red), place({0, -0.2f, -0.18f}));
            break;
        case PickupKind::bay:
            for (float x : {-0.12f, 0.12f}) out.append(art::cylinder(0.1f, 0.45f, 10, pal::rail), place({x, 0, -0.18f}));
            break;
        case PickupKind::baylong:
            out.append(art::frustum(0.14f, 0, 0.55f, 10, red), place({0, 0, -0.18f}));
            break;
        case PickupKind::key:
            out.append(art::cylinder(0.12f, 0.06f, 10, pal::key), place({0, 0.14f, -0.18f}, {90, 0, 0}));
            out.append(art::box({0.06f, 0.32f, 0.06f}, pal::key), place({0, -0.08f, -0.18f}));
            break;
        case PickupKind::box:
            out.append(art::box({0.4f, 0.4f, 0.4f}, blue), place({0, 0, -0.1f}));
            out.append(art::box({0.42f, 0.08f, 0.42f}, pal::coinGold), place({0, 0, -0.1f}));
            break;
        case PickupKind::van:
            out.append(art::bevelBox({0.3f, 0.06f, 0.7f}, 0.025f, blue), place({0, 0, -0.18f}, {60, 0, 0}));
            out.append(art::box({0.08f, 0.07f, 0.6f}, dark), place({0, 0.01f, -0.2f}, {60, 0, 0}));
            break;
        }
        return out;
    }));
}

void addTrackLook(host::Scene& s, host::GameObject& piece, float length) {
    show(s.createObject("bed", &piece), art::cachedMesh(key("bed", length), [length] { return bedMesh(length); }));
    const host::MeshPtr lane = art::cachedMesh(key("lane", length), [length] { return laneMesh(length); });
    for (float x : {-2.5f, 0.f, 2.5f}) {
        host::GameObject& l = s.createObject("rails", &piece);
        l.transform().setLocalPosition(vec3(x, 0, 0));
        show(l, lane);
    }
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
