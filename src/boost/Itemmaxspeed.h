#pragma once
#include "boost/WreckPool.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

/// The smashing volume of a dash, ahead of the runner: every obstacle it
/// touches leaves the track at once for a wreck that is flung forward and up,
/// falls and is gone after 3 s; jetpack and long-flight pickups it touches are
/// destroyed. The wreck is chosen by the name of the obstacle's root. Wrecks
/// come from a pool and go back to it when their 3 s are over.
class Itemmaxspeed : public host::Component {
public:
    // Wreck templates; each one's first child carries the wreck's body.
    host::Template createship;     ///< any root not named below, "tauchet2(Clone)" too
    host::Template createship1;    ///< "tauchet1(Clone)"
    host::Template taudi;          ///< "tauchetdi(Clone)"
    host::Template taucat;         ///< "toa(Clone)"
    host::Template thanhchancao;   ///< "thanhchancaolon(Clone)"
    host::Template thanhcahnthap;  ///< "thanhchancao(Clone)"
    host::Template thanhchanvua;   ///< "thanhchanthap(Clone)"
    host::Template cotdien;        ///< "pCylinder14(Clone)"

    static constexpr float kWreckMass = 0.0001f;  ///< the runner's is 1

    void onTriggerEnter(host::Collider& other) override;

    /// The template for an obstacle whose root has this name.
    const host::Template& wreckFor(std::string_view rootName) const;
    /// A wreck of `kind` (one of the templates above) flung from `at`, turned
    /// `rot`: it flies, tumbles, falls and is gone after 3 s.
    host::GameObject& fling(const host::Template& kind, const host::vec3& at, const host::quat& rot);
    /// Builds the pool's wrecks of every kind, as many of each as a dash through
    /// a dense stretch has in the air at once, so that no smash of a run builds
    /// one; again, it replaces those that runners took apart.
    void prewarm();
    /// How many wrecks prewarm builds, over every kind.
    static int wrecksBuiltAtStart();
    /// The wrecks of this volume's smashes still on the scene.
    int wrecksFlying() const { return pool_.flying(); }
    const WreckPool& pool() const { return pool_; }

private:
    /// Flings, tumbles and puts back one wreck; owned by the wreck's own body,
    /// so it ends with the wreck whatever removes it.
    static host::Task flight(host::Ref<host::GameObject> wreck);

    WreckPool pool_;
};
