#pragma once
#include "platform/Engine.h"
#include "platform/Scene.h"

/// The smashing volume of a dash, ahead of the runner: every obstacle it
/// touches leaves the track at once for a wreck that is flung forward and up,
/// falls and is gone after 3 s; jetpack and long-flight pickups it touches are
/// destroyed. The wreck is chosen by the name of the obstacle's root.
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

    static constexpr double kLifeSeconds = 3;
    static constexpr float kWreckMass = 0.0001f;  ///< the runner's is 1

    void onTriggerEnter(host::Collider& other) override;

    /// The template for an obstacle whose root has this name.
    const host::Template& wreckFor(std::string_view rootName) const;
    /// Flings, tumbles and removes one wreck; owned by the wreck's own body,
    /// so it ends with the wreck whatever removes it.
    static host::Task wreck(host::Ref<host::GameObject> clone);
};
