#include "intro/ManagernewSceen.h"

#include "platform/physics/Physics.h"
#include "runstate/managerdata.h"

using host::vec3;
namespace wait = host::wait;

namespace {
// The accident's turns only change how it looks: they come from the looks'
// own draws, so the track laid after them is the same whatever happened here.
vec3 randomTurn() {
    auto draw = [] { return static_cast<float>(host::looksRandom().rangeExclusive(-20, 20)); };
    const float x = draw(), y = draw(), z = draw();
    return vec3(x, y, z);
}
} // namespace

void ManagernewSceen::start() {
    startmuvingbus = false;
    Intance = this;
    for (auto& model : tho)
        if (model) model->setActive(false);
    if (thotrenxe) thotrenxe->setActive(true);
}

void ManagernewSceen::update() {
    const float dt = host::time().deltaTime();
    if (alowmuving && CarmuVingitro && CarmuVingitro->transform().position().z > stopZ) {
        CarmuVingitro->transform().translate(vec3(0, 0, -3 * dt));
        if (banhxe) banhxe->transform().rotate(vec3(200 * dt, 0, 0));
    }
    if (startmuvingbus && bus) bus->transform().translate(vec3(0, 0, -30 * dt));
}

void ManagernewSceen::TaiNan() { startTask(accident()); }

host::Task ManagernewSceen::accident() {
    if (banhxe) {
        // The wheel leaves the vehicle: from here the physics moves it, not its parent.
        banhxe->transform().setParent(nullptr, true);
        host::Rigidbody* wheel = banhxe->getComponent<host::Rigidbody>();
        if (!wheel) wheel = &banhxe->addComponent<host::Rigidbody>();
        banhxe->transform().rotate(randomTurn());
        wheel->addForce(vec3(0, 500, 500));
    }
    co_await wait::seconds(0.3);
    if (CarmuVingitro) CarmuVingitro->transform().rotate(randomTurn());
    co_await wait::seconds(0.3);
    const std::string id = managerdata::manager ? managerdata::manager->Getnowcharacter() : std::string();
    for (auto& model : tho)
        if (model && model->name == id) model->setActive(true);
    if (thotrenxe) thotrenxe->setActive(false);
    co_await wait::seconds(2);
    if (CarmuVingitro) CarmuVingitro->setActive(false);
    // The wheel flew off on its own; it goes with the vehicle.
    if (banhxe) banhxe->setActive(false);
}
