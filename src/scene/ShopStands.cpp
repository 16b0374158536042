#include "scene/ShopStands.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scene/art/Boards.h"
#include "scene/art/Characters.h"
#include "scene/art/Shapes.h"
#include "track/Spinners.h"

using host::vec3;

namespace scene {

namespace {

// In the lens's axes: inside the orthographic view's 0.3 .. 1.81 depth, a
// little above the middle, between the shop's top bar and its list.
constexpr vec3 kInFront{0, 0.22f, 1.05f};

/// Keeps its object where the lens looks, turned like the lens.
class InFrontOfLens : public host::Component {
public:
    host::Ref<host::GameObject> lens;
    void lateUpdate() override {
        if (!lens) return;
        const host::Transform& t = lens->transform();
        transform().setRotation(t.rotation());
        transform().setPosition(t.position() + t.rotation() * kInFront);
    }
};

// A stand named like the model: a round base, and the model on the turning
// part "item". The list's turner spins "item" about its own z, so "item" lies
// with its z upright and the model under it is turned back to stand up.
host::GameObject& stand(host::Scene& s, host::GameObject& parent, std::string_view name, float scale, bool board) {
    host::GameObject& o = s.createObject(std::string(name), &parent);
    // A figure stands on a round base; a board floats.
    host::GameObject& base = s.createObject("base", &o);
    base.setActive(!board);
    base.addComponent<host::MeshRenderer>(art::cachedMesh("shopStandBase", [] {
        return art::cylinder(0.24f, 0.04f, 28, host::vec4(0.16f, 0.2f, 0.32f, 1));
    }));
    base.transform().setLocalPosition(vec3(0, -0.04f, 0));
    host::GameObject& turn = s.createObject("item", &o);
    const host::quat upright = host::eulerToQuat(vec3(90, 0, 0));
    turn.transform().setLocalRotation(upright);
    host::GameObject& model = board ? art::buildBoard(s, name, &turn) : art::buildCharacter(s, name, &turn);
    // Facing the camera; a board a little turned so its shape shows.
    model.transform().setLocalRotation(glm::inverse(upright) * host::eulerToQuat(vec3(board ? -30.0f : 0, board ? 150.0f : 180.0f, 0)));
    model.transform().setLocalPosition(vec3(0, 0, board ? 0.12f : 0));
    model.transform().setLocalScale(vec3(scale));
    auto& spin = o.addComponent<rotaychilditem>();
    spin.istrue = true;
    o.setActive(false);
    return o;
}

host::GameObject& stage(host::Scene& s, host::GameObject& body, const char* name, const char* listName, bool boards) {
    host::GameObject& root = s.createObject(name, &body);
    host::GameObject& list = s.createObject(listName, &root);
    // A figure stands on the list's top edge; a board floats in the middle.
    list.transform().setLocalPosition(vec3(0, boards ? 0.06f : -0.3f, 0));
    for (std::string_view n : boards ? art::kBoardNames : art::kCharacterNames) stand(s, list, n, 0.36f, boards);
    root.setActive(false);
    return root;
}

} // namespace

void buildShopStands(host::Scene& s, host::GameObject& body) {
    stage(s, body, "characterselecshow", "playeritemCharacter", false);
    stage(s, body, "charactershowvan", "playeritem", true);
}

void followLens(host::GameObject& body, host::GameObject& lens) {
    for (const char* name : {"characterselecshow", "charactershowvan"})
        if (host::GameObject* o = body.findChild(name)) o->addComponent<InFrontOfLens>().lens = &lens;
}

} // namespace scene
