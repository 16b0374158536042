#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

/// The wrecks a dash leaves, kept per kind instead of destroyed: a wreck that
/// has flown its 3 s is switched off with its body, its box and its model, and
/// flies again for the next obstacle of its kind. So a run of smashes builds no
/// objects, shapes or bodies once the pool has grown to what a dash needs. A
/// kind is one of the smashing volume's wreck templates, told apart by its address.
class WreckPool {
public:
    /// A wreck of `kind` at `at` and `rot`, switched on: a waiting one, or a new
    /// clone when none waits. Its root carries the body, its first child the box
    /// (fitted to the model, switched off).
    host::GameObject& take(const host::Template& kind, const host::vec3& at, const host::quat& rot);
    /// Builds waiting wrecks of `kind` ahead of need until it has `count` with
    /// their bodies, flying or waiting. Each new one is run through one physics
    /// step out of sight first, so that its body and box have their physics
    /// objects before it first flies.
    void reserve(const host::Template& kind, int count);
    /// Switches off a wreck that has flown, for the next smash of its kind; one
    /// that has lost its body (a runner's touch takes it) is destroyed instead.
    static void putBack(host::GameObject& wreck);
    /// The box on a wreck's body (its first child), or null once the body is gone.
    static host::BoxCollider* box(host::GameObject& wreck);

    /// Wrecks taken and still switched on (flying), over every kind.
    int flying() const;
    /// Wrecks switched off and ready to be taken, over every kind.
    int waiting() const;

private:
    struct Wreck {
        host::Ref<host::GameObject> object;
        bool warming = false;  // made by reserve and never taken yet
    };
    struct Kind {
        const host::Template* tpl = nullptr;
        std::vector<Wreck> wrecks;  // flying and waiting alike
    };
    Kind& kindOf(const host::Template& t);
    static host::GameObject& make(const host::Template& kind, const host::vec3& at, const host::quat& rot);
    static host::Task warmUp(host::Ref<host::GameObject> wreck);

    std::vector<Kind> kinds_;
    int warmSlot_ = 0;  // the next place in the warm-up row
};
