#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace host { class Camera; }

/// The camera body: during play it copies the camera point's position and
/// turns toward the look-at target; it shakes on hard hits, drops as a flight
/// starts, puts an effect before the lens, and ends a flight once the runner is
/// back down.
class Camerafolow : public host::Component {
public:
    static inline host::ClassValue<host::Ref<Camerafolow>> camfolowplayer;
    static inline host::ClassValue<float> speed{1.5f};  ///< turn rate toward the look-at target

    host::Ref<host::GameObject> folowtofly;   ///< the camera point the body copies
    host::Ref<host::GameObject> tagetlockat;  ///< the look-at target
    host::Template Effects;                   ///< placed before the lens; removes itself
    host::Ref<host::GameObject> child;        ///< the last effect placed
    bool alowcall = true;                     ///< the flight drop may start

    /// A jetpack or long flight ends here once the runner is this low and falling.
    static constexpr float flightEndY = 4.1f;
    static constexpr float flightEndVy = -1;

    void start() override;
    void lateUpdate() override;

    host::Task Effect();        ///< a short shake that ends where it began
    host::Task dowcamwenFly();  ///< drops the view as a flight starts
    void Intanceectff();        ///< an effect in front of the lens
    void ShowShop3D();          ///< orthographic view for the shop
    void HideShop3D();

    /// The camera the body carries (on itself or a child).
    host::Camera* lens() const;
};
