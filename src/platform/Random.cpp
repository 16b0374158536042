#include "platform/Random.h"

namespace host {

std::uint64_t Random::below(std::uint64_t n) {
    // Rejection keeps the draw unbiased; std's distributions differ between libraries.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t x;
    do x = engine_(); while (x >= limit);
    return x % n;
}

int Random::rangeInclusive(int a, int b) {
    if (b < a) std::swap(a, b);
    return a + static_cast<int>(below(static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1)));
}

int Random::rangeExclusive(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(below(static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a)));
}

float Random::value(float a, float b) {
    // 2^24 + 1 steps so that both ends can come up.
    constexpr std::uint64_t kSteps = (1u << 24) + 1;
    const double t = static_cast<double>(below(kSteps)) / static_cast<double>(kSteps - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

} // namespace host
