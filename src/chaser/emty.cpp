#include "chaser/emty.h"

namespace {
host::Animator* controllerOf(emty& e) {
    if (!e.amin) e.amin = e.gameObject().getComponent<host::Animator>();
    return e.amin.get();
}
} // namespace

void emty::jump() {
    if (host::Animator* a = controllerOf(*this)) a->setBool("jump", true);
}

void emty::ExitJump() {
    if (host::Animator* a = controllerOf(*this)) a->setBool("jump", false);
}
