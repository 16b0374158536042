#include "scene/WreckModels.h"

#include <string>

#include "platform/render/MeshRenderer.h"
#include "runstate/Tags.h"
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

const vec4 kUnderframe = art::srgb(0x2d2f33);
const vec4 kScorch = art::srgb(0x3b3430);
const vec4 kBareMetal = art::srgb(0xb9c0c8);

// Half a car torn off at its back: the body shell, its stripe and windows,
// one bogie, and a ragged rim of bent plates and struts where it broke.
Mesh trainHalf(const art::Livery& c, bool hazard) {
    const float half = carLength / 4;  // the half is carLength / 2 long
    const float h = roofTop - 0.5f;
    Mesh m;
    m.append(art::bevelBox({carWidth, h, carLength / 2}, 0.12f, c.body), place({0, 0, 0}));
    m.append(art::box({carWidth + 0.02f, 0.22f, carLength / 2 - 0.3f}, c.stripe), place({0, -h / 2 + 0.55f, 0}));
    m.append(art::bevelBox({carWidth - 0.3f, 0.14f, carLength / 2 - 0.3f}, 0.05f, c.roof), place({0, h / 2 + 0.05f, 0}));
    for (float side : {-1.f, 1.f})
        for (int w = 0; w < 2; ++w)
            m.append(art::box({0.04f, 0.7f, 1.1f}, c.window), place({side * (carWidth / 2 + 0.01f), h / 2 - 0.7f, -0.9f + 1.5f * w}));
    // The front that faced the runner.
    m.append(art::box({1.7f, 0.8f, 0.04f}, c.window), place({0, h / 2 - 0.7f, -half - 0.01f}));
    if (hazard) {
        const int stripes = 8;
        const float w = carWidth / stripes;
        for (int i = 0; i < stripes; ++i)
            m.append(art::box({w, 0.45f, 0.05f}, i % 2 ? pal::barrierBlack : pal::barrierYellow),
                     place({-carWidth / 2 + w * (i + 0.5f), -h / 2 + 0.3f, -half - 0.03f}));
    }
    m.append(art::box({1.7f, 0.45f, 1.6f}, kUnderframe), place({0, -h / 2 - 0.2f, -0.6f}));
    // The torn end: dark inside, plates bent out, struts sticking out.
    m.append(art::box({carWidth - 0.2f, h - 0.2f, 0.06f}, kScorch), place({0, 0, half - 0.02f}));
    const struct { vec3 at, size, turn; } plates[] = {
        {{-0.7f, h / 2 - 0.1f, half + 0.25f}, {0.8f, 0.08f, 0.6f}, {-35, 10, 0}},
        {{0.6f, h / 2 - 0.2f, half + 0.2f}, {0.9f, 0.08f, 0.5f}, {-20, -15, 8}},
        {{carWidth / 2, 0.2f, half + 0.2f}, {0.08f, 1.1f, 0.6f}, {0, 30, 12}},
        {{-carWidth / 2, -0.3f, half + 0.25f}, {0.08f, 0.9f, 0.7f}, {10, -35, -8}},
    };
    for (const auto& p : plates) m.append(art::box(p.size, c.body), place(p.at, p.turn));
    for (float x : {-0.5f, 0.1f, 0.7f})
        m.append(art::box({0.07f, 0.07f, 0.9f}, kBareMetal), place({x, -0.4f + 0.3f * x, half + 0.35f}, {15 * x, 20 * x, 0}));
    return m;
}

// The ramp car snapped in the middle of its slope.
Mesh rampHalf() {
    const art::Livery& c = pal::liveries[3];
    Mesh m;
    m.append(art::box({carWidth - 0.2f, 0.35f, carLength / 2}, kUnderframe), place({0, -0.6f, 0}));
    m.append(art::box({carWidth, 0.2f, carLength / 2 + 0.3f}, c.body), place({0, 0.2f, 0}, {-18, 0, 0}));
    for (float side : {-1.f, 1.f})
        m.append(art::box({0.12f, 0.16f, carLength / 2 + 0.3f}, c.stripe), place({side * (carWidth / 2 - 0.06f), 0.35f, 0}, {-18, 0, 0}));
    for (float side : {-1.f, 1.f}) m.append(art::box({0.16f, 0.9f, 0.16f}, c.roof), place({side * 0.9f, -0.2f, 0.8f}, {0, 0, side * 14}));
    m.append(art::box({carWidth - 0.3f, 0.1f, 0.5f}, c.body), place({0.2f, 0.75f, carLength / 4 + 0.2f}, {-50, 12, 6}));
    return m;
}

// A barrier bent in the middle: two halves of its board folded back, one
// post still on it, the other torn off at an angle.
Mesh bentBarrier(const vec4& a, const vec4& b, float boardHeight, int stripes) {
    Mesh m;
    const float halfWidth = carWidth / 2;
    for (float side : {-1.f, 1.f}) {
        Mesh board;
        const float w = halfWidth / (stripes / 2);
        for (int i = 0; i < stripes / 2; ++i)
            board.append(art::box({w, boardHeight, 0.16f}, (i + (side < 0 ? 0 : stripes / 2)) % 2 ? b : a),
                         place({side * (w * (i + 0.5f)), 0, 0}));
        m.append(board, place({0, 0, 0}, {side * 6, side * -28, side * 4}));
    }
    m.append(art::box({0.14f, boardHeight + 0.9f, 0.14f}, pal::barrierLeg), place({-halfWidth * 0.85f, -0.3f, 0.45f}, {0, 0, -20}));
    m.append(art::box({0.14f, boardHeight + 0.4f, 0.14f}, pal::barrierLeg), place({halfWidth * 0.9f, -0.4f, 0.55f}, {25, 0, 35}));
    return m;
}

// The pole snapped near its foot: the shaft with a jagged stump end, and
// the cross arm twisted on top.
Mesh snappedPole() {
    const float height = 4.6f;
    Mesh m;
    m.append(art::cylinder(0.15f, height, 8, pal::pole), place({0, 0, 0}));
    m.append(art::frustum(0.15f, 0.02f, 0.35f, 8, kBareMetal), place({0, -height / 2 - 0.17f, 0}, {180, 0, 0}));
    m.append(art::box({1.8f, 0.12f, 0.12f}, pal::pole), place({0, height / 2 - 0.4f, 0}, {0, 25, 14}));
    for (float x : {-0.8f, 0.8f})
        m.append(art::cylinder(0.06f, 0.2f, 6, pal::barrierWhite), place({x, height / 2 - 0.25f + 0.2f * x, 0.3f * x}));
    return m;
}

struct Kind {
    const char* name;
    Mesh (*build)();
};

const Kind kKinds[] = {
    {"wrecktrain", [] { return trainHalf(pal::liveries[1], false); }},
    {"wreckredtrain", [] { return trainHalf(pal::liveries[0], false); }},
    {"wreckmovingtrain", [] { return trainHalf(pal::liveries[2], true); }},
    {"wreckrampcar", [] { return rampHalf(); }},
    {"wrecktallsign", [] { return bentBarrier(pal::barrierRed, pal::barrierWhite, 1.6f, 6); }},
    {"wreckraisedbarrier", [] { return bentBarrier(pal::barrierBlue, pal::barrierWhite, 0.7f, 6); }},
    {"wrecklowbarrier", [] { return bentBarrier(pal::barrierYellow, pal::barrierBlack, 0.75f, 8); }},
    {"wreckpole", [] { return snappedPole(); }},
};
static_assert(sizeof kKinds / sizeof kKinds[0] == static_cast<std::size_t>(WreckKind::Count));

}  // namespace

host::Template wreckTemplate(WreckKind kind) {
    const Kind& k = kKinds[static_cast<int>(kind)];
    return host::Template([&k](host::Scene& s) -> host::GameObject& {
        host::GameObject& root = s.createObject(k.name);
        host::GameObject& body = s.createObject("body", &root);
        // The runner's touch takes a wreck's body away: a wreck never stops it.
        body.tag = tags::speeditem;
        auto& look = body.addComponent<host::MeshRenderer>(art::cachedMesh(std::string("wreck/") + k.name, k.build));
        look.castShadows = true;
        return root;
    });
}

}  // namespace scene
