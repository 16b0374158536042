#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

/// The intro's vehicle, bus and figures. After loading the vehicle drives in
/// with the chosen character riding it and stops at the menu; at play the bus
/// drives off, and the accident throws a wheel, tilts the vehicle and leaves
/// the character standing beside it before the vehicle goes.
class ManagernewSceen : public host::Component {
public:
    static inline host::ClassValue<host::Ref<ManagernewSceen>> Intance;
    static inline host::ClassValue<bool> alowmuving{false};      ///< the vehicle may drive in (end of loading)
    static inline host::ClassValue<bool> startmuvingbus{false};  ///< the bus drives off (play)

    host::Ref<host::GameObject> CarmuVingitro;  ///< the vehicle
    host::Ref<host::GameObject> banhxe;         ///< its wheel
    host::Ref<host::GameObject> bus;
    std::vector<host::Ref<host::GameObject>> tho;  ///< a standing model per character, named by its id
    host::Ref<host::GameObject> thotrenxe;      ///< the character riding the vehicle

    /// The vehicle drives in until its z is this or less.
    static constexpr float stopZ = -7;

    void start() override;
    void update() override;
    /// The accident, at the start of a run.
    void TaiNan();

private:
    host::Task accident();
};
