#pragma once
#include <string_view>

#include "runstate/Tags.h"

namespace boosttags {

/// What the dash smashes and the activation window hides once passed.
inline bool isObstacle(std::string_view t) {
    return t == tags::die || t == tags::ship || t == tags::shipnotdie || t == tags::thanhchan || t == tags::cau ||
           t == tags::taucat;
}

/// Pickups whose behaviour the activation window switches.
inline bool isPickup(std::string_view t) {
    return t == tags::bay || t == tags::baycao || t == tags::iteamgiay || t == tags::hopqua || t == tags::key ||
           t == tags::namcham || t == tags::van;
}

} // namespace boosttags
