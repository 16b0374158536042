#include "scene/RunnerContent.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "runner/Groundunderrunner.h"
#include "runner/Playermuving.h"
#include "runner/SwipeControls.h"
#include "runner/input.h"
#include "runstate/Lanes.h"
#include "runstate/Tags.h"
#include "scene/art/Characters.h"

using host::vec3;

namespace scene {

namespace {
// The ground under the three lanes keeps itself under the runner, so it lies
// under the whole endless track; the track pieces move, the ground only follows.
constexpr float kGroundWidth = 12;
constexpr float kGroundLength = 200;
constexpr float kGroundDepth = 1;
// The ground's top is where the standing capsule's bottom is when the runner
// object stands at its ground height.
constexpr float kGroundTop =
    lanes::groundY + Playermuving::standingShape.center.y - Playermuving::standingShape.height / 2;

void buildGround(host::Scene& s) {
    host::GameObject& ground = s.createObject("ground");
    // Landing on a "wall" surface leaves the jump pose.
    ground.tag = tags::wall;
    ground.transform().setPosition(vec3(0, kGroundTop - kGroundDepth / 2, 0));
    auto& box = ground.addComponent<host::BoxCollider>();
    box.setSize(vec3(kGroundWidth, kGroundDepth, kGroundLength));
    ground.addComponent<Groundunderrunner>();
}

// The visible figure stands one unit below the runner object, on the ground;
// its controller carries the runner's animation flags.
host::GameObject& buildModel(host::Scene& s, host::GameObject& runner) {
    host::GameObject& model = art::buildCharacter(s, names::nvchinh, &runner);
    model.tag = tags::Player;
    model.transform().setLocalPosition(vec3(0, -1, 0));
    return model;
}
} // namespace

void buildRunner(host::Scene& s) {
    // Gravity before the first jump; every jump sets its own.
    host::setGravity(Playermuving::jumpGravity);
    buildGround(s);

    host::GameObject& runner = s.createObject(names::Player);
    runner.tag = tags::Player;
    runner.transform().setPosition(vec3(lanes::middle, lanes::groundY, 0));
    runner.addComponent<host::Rigidbody>();
    auto& capsule = runner.addComponent<host::CapsuleCollider>();
    capsule.setCenter(Playermuving::standingShape.center);
    capsule.setRadius(Playermuving::standingShape.radius);
    capsule.setHeight(Playermuving::standingShape.height);

    // The head sits inside the low capsule so that a roll still passes under barriers.
    host::GameObject& head = s.createObject(names::head, &runner);
    head.tag = tags::Player;
    auto& headCollider = head.addComponent<host::SphereCollider>();
    headCollider.setCenter(vec3(0, -0.25f, 0));
    headCollider.setRadius(0.3f);

    host::GameObject& model = buildModel(s, runner);
    host::GameObject& downvan = s.createObject("downvan", &runner);
    downvan.transform().setLocalPosition(vec3(0, -0.95f, 0));
    downvan.setActive(false);
    host::GameObject& checkdie = s.createObject("checkdie");

    auto& p = runner.addComponent<Playermuving>();
    p.playermodol = &model;
    p.animationPlayer = model.getComponent<host::Animator>();
    p.downvan = &downvan;
    p.checkdie = &checkdie;

    host::GameObject& controls = s.createObject("controls");
    controls.addComponent<SwipeControls>();
    controls.addComponent<input>();
}

} // namespace scene
