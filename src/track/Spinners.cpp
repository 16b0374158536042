#include "track/Spinners.h"

#include "platform/GameObject.h"
#include "runner/Playermuving.h"
#include "shop/Canvatbuyshop.h"

using host::vec3;

namespace {
constexpr float kCoinSpin = 150;        // degrees per second
constexpr float kGoneBeyond = 10;       // runner z past which a stopped run clears the coin
constexpr float kListTurnOpen = 1.5f;   // degrees per frame with the character list open
constexpr float kListTurn = 4;          // degrees per frame otherwise
constexpr float kSpinnerTurn = 50;      // degrees per second
} // namespace

void coin::start() {
    rotaychidcoi = false;
    startTask(startSpinning());
}

host::Task coin::startSpinning() {
    // A random start, so that coins side by side do not spin in step.
    co_await host::wait::seconds(host::looksRandom().value(0, 1));
    rotaychidcoi = true;
}

void coin::update() {
    if (rotaychidcoi && rotaychidcoimian)
        rotaychidcoimian->transform().rotate(vec3(0, kCoinSpin * host::time().deltaTime(), 0));
    // A scene without a runner keeps its coins.
    Playermuving* runner = Playermuving::player.get();
    if (runner && !Playermuving::isplay && runner->transform().position().z > kGoneBeyond)
        host::scene().destroy(gameObject());
}

void rotaychilditem::start() { child = gameObject().findChild("item"); }

void rotaychilditem::update() {
    if (!istrue || !child) return;
    child->transform().rotate(vec3(0, 0, Canvatbuyshop::openshopcharacter ? kListTurnOpen : kListTurn));
}

void quaydoituong::update() { transform().rotate(vec3(0, kSpinnerTurn * host::time().deltaTime(), 0)); }
