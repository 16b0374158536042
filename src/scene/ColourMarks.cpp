#include "scene/ColourMarks.h"

#include <algorithm>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "scene/TrackTemplates.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"
#include "settings/ColourMark.h"

namespace scene {

namespace {
using art::Mesh;
using art::place;
using host::vec3;
using host::vec4;
using namespace trackgeo;

const vec4 kInk = art::srgb(0x101012);
const vec4 kPaper = art::srgb(0xffffff);

// A white chevron on a black tile of side `size`, centred at `at`; `up`
// points it up. The tile leaves the board's own colours showing around it.
void chevronTile(Mesh& m, vec3 at, float size, bool up) {
    m.append(art::box({size, size, 0.02f}, kInk), place(at));
    const float arm = size * 0.5f, thick = size * 0.17f;
    const float rise = up ? 1.f : -1.f;
    for (float side : {-1.f, 1.f})
        m.append(art::box({arm, thick, 0.02f}, kPaper),
                 place(at + vec3(side * arm * 0.36f, -rise * size * 0.06f, -0.02f), {0, 0, -side * rise * 42}));
}

Mesh trainMarks(float originY) {
    Mesh m;
    const float half = carLength / 2;
    const float bottom = 0.05f - originY, top = roofTop - originY;
    const float bodyBottom = bottom + 0.45f;
    // The front: a black square with a white cross, over the windscreen's height.
    const vec3 face(0, bodyBottom + 1.2f, -half - 0.08f);
    m.append(art::box({1.5f, 1.5f, 0.02f}, kInk), place(face));
    for (float a : {45.f, -45.f}) m.append(art::box({1.7f, 0.26f, 0.02f}, kPaper), place(face + vec3(0, 0, -0.02f), {0, 0, a}));
    // The sides: a black band with white diamonds, below the windows.
    const float bandY = (bodyBottom + top) / 2 - 0.55f;
    for (float side : {-1.f, 1.f}) {
        const float x = side * (carWidth / 2 + 0.05f);
        m.append(art::box({0.02f, 0.5f, carLength - 0.8f}, kInk), place({x, bandY, 0}));
        for (int i = 0; i < 7; ++i)
            m.append(art::box({0.02f, 0.26f, 0.26f}, kPaper),
                     place({x + side * 0.015f, bandY, -half + 1.0f + static_cast<float>(i) * (carLength - 2.0f) / 6}, {45, 0, 0}));
    }
    return m;
}

Mesh barrierMarks(int kind, float originY, float boardBottom, float boardTop) {
    Mesh m;
    const float height = boardTop - boardBottom;
    const float mid = (boardBottom + boardTop) / 2 - originY;
    const float size = std::min(0.8f, height * 0.9f);
    // Two tiles on the face the runner meets: up for a jump, down for a roll,
    // one of each where either gets through.
    for (float side : {-1.f, 1.f}) {
        const bool up = kind == 0 || (kind == 1 && side < 0);
        chevronTile(m, {side * 0.5f, mid, -0.2f}, size, up);
    }
    return m;
}

std::string key(const char* what, float a, float b = 0) {
    return std::string("marks/") + what + "/" + std::to_string(a) + "/" + std::to_string(b);
}

void addMark(host::Scene& s, host::GameObject& owner, host::MeshPtr mesh) {
    host::GameObject& o = s.createObject("colourmark", &owner);
    auto& r = o.addComponent<host::MeshRenderer>(std::move(mesh));
    r.setEnabled(false);
    owner.addComponent<ColourMark>().mark = &r;
}

} // namespace

void addTrainMarks(host::Scene& s, host::GameObject& car, float originY) {
    addMark(s, car, art::cachedMesh(key("train", originY), [&] { return trainMarks(originY); }));
}

void addBarrierMarks(host::Scene& s, host::GameObject& bar, int kind, float originY, float boardBottom, float boardTop) {
    addMark(s, bar, art::cachedMesh(key("barrier", static_cast<float>(kind)),
                                    [&] { return barrierMarks(kind, originY, boardBottom, boardTop); }));
}

} // namespace scene
