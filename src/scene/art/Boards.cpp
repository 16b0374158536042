/*
 * Models the hoverboards out of simple solids and puts them into a scene. Each deck function
 * returns one mesh centred on its deck; boardMesh picks the function by name and caches the
 * result, and buildBoard hangs that mesh on a child object, lowered so that the riding surface
 * meets the parent's origin. The deck thickness is shared by the shapes and by that offset, so
 * they change together.
 */
#include "scene/art/Boards.h"

#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Palette.h"
#include "scene/art/Shapes.h"

namespace art {

namespace {

constexpr float kDeck = 0.08f;  // deck thickness

/// The glowing pads the board floats on.
void addThrusters(Mesh& m, float spread) {
    for (float z : {-spread, spread}) {
        m.append(cylinder(0.13f, 0.05f, 10, palette::pole), place({0, -kDeck - 0.02f, z}));
        // The glowing disc ends 0.025 below the dark one, at -0.15 against -0.125, so it shows
        // from the side too.
        m.append(cylinder(0.09f, 0.03f, 10, palette::key), place({0, -kDeck - 0.055f, z}));
    }
}

Mesh longDeck() {
    const vec4 body = srgb(0x2f6fd0), stripe = srgb(0xf7c63b);
    Mesh m = bevelBox({0.56f, kDeck, 1.1f}, 0.03f, body);
    // Centred on the deck's top face, the stripe stands 0.005 proud of it and does not flicker
    // against it. It is 0.1 longer than the deck at each end and runs into the nose and tail.
    m.append(box({0.14f, 0.01f, 1.3f}, stripe), place({0, kDeck / 2, 0}));
    // Kicked-up nose and tail.
    for (float end : {-1.0f, 1.0f})
        m.append(bevelBox({0.56f, kDeck, 0.34f}, 0.03f, body), place({0, 0.04f, end * 0.68f}, {-end * 14, 0, 0}));
    addThrusters(m, 0.35f);
    return m;
}

Mesh roundDeck() {
    const vec4 body = srgb(0xe0479e), rim = srgb(0xf6f4ef);
    Mesh m = cylinder(0.6f, kDeck, 16, rim);
    // Each inner disc is 0.01 thicker than the one around it, so its faces lie 0.005 outside and
    // never coincide with them.
    m.append(cylinder(0.5f, kDeck + 0.01f, 16, body));
    m.append(cylinder(0.18f, kDeck + 0.02f, 10, rim));
    m.append(cylinder(0.3f, 0.05f, 12, palette::pole), place({0, -kDeck / 2 - 0.025f, 0}));
    m.append(cylinder(0.22f, 0.03f, 12, palette::key), place({0, -kDeck / 2 - 0.06f, 0}));
    return m;
}

Mesh sharkDeck() {
    const vec4 skin = srgb(0x6d8aa0), belly = srgb(0xf2f2ee), dark = palette::eye;
    Mesh m = bevelBox({0.5f, kDeck + 0.02f, 1.1f}, 0.035f, skin);
    m.append(box({0.4f, 0.02f, 1.0f}, belly), place({0, -(kDeck + 0.02f) / 2, 0}));
    // Snout: a flattened cone pointing forward, and its eyes.
    m.append(frustum(0.25f, 0.02f, 0.45f, 10, skin), place({0, 0, 0.77f}, {90, 0, 0}, {1, 1, 0.36f}));
    for (float side : {-1.0f, 1.0f})
        m.append(box({0.03f, 0.03f, 0.05f}, dark), place({side * 0.15f, 0.03f, 0.7f}));
    // Dorsal fin and the two tail fins.
    m.append(frustum(0.2f, 0.01f, 0.32f, 3, skin), place({0, kDeck / 2 + 0.15f, -0.2f}, {-20, 180, 0}, {0.25f, 1, 1}));
    for (float side : {-1.0f, 1.0f})
        m.append(bevelBox({0.06f, 0.3f, 0.14f}, 0.02f, skin), place({side * 0.1f, 0.1f, -0.62f}, {-35, 0, side * -30}));
    addThrusters(m, 0.3f);
    return m;
}

} // namespace

host::MeshPtr boardMesh(std::string_view name) {
    if (name == "vantron") return cachedMesh("board/vantron", roundDeck);
    if (name == "vancamap") return cachedMesh("board/vancamap", sharkDeck);
    // Unknown names use the same cache key as the long deck, so they add no further copies of it.
    return cachedMesh("board/vanchinh", longDeck);
}

host::GameObject& buildBoard(host::Scene& scene, std::string_view name, host::GameObject* parent) {
    host::GameObject& board = scene.createObject(std::string(name), parent);
    // The mesh is centred on the deck; lift it so the deck's top is the origin.
    host::GameObject& deck = scene.createObject("Deck", &board);
    // The offset is 0.05, which is half of the shark's 0.1 thick body and of the round deck's 0.1
    // thick centre disc; a thicker deck needs a larger offset here.
    deck.transform().setLocalPosition({0, -kDeck / 2 - 0.01f, 0});
    deck.addComponent<host::MeshRenderer>(boardMesh(name)).castShadows = true;
    return board;
}

} // namespace art
