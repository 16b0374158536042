#pragma once
// The runner model's animation parameters.

/// Every flag the runner sets and its pose rules read, in the order the probe lists them.
inline constexpr const char* kRunnerFlags[] = {
    "play", "again", "die", "jump", "down", "nam", "downhavevan", "muvinftoright", "muvingtolef",
    "phaitruot", "traitruot", "touchship", "cash", "cut", "rungiay", "van", "bay", "flylong", "maxspeed",
};
/// Cleared when the power-up of that name ends; no pose reads them.
inline constexpr const char* kRunnerPowerupFlags[] = {"hutcoin", "x2coin", "giay"};
