#pragma once
#include <cstdint>
#include <random>

namespace host {

/// Seeded uniform draws, the same on every machine for the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    /// Integer in [a, b], both ends included.
    int rangeInclusive(int a, int b);
    /// Integer in [a, b), b excluded; a when the range is empty.
    int rangeExclusive(int a, int b);
    /// Real in [a, b], both ends included.
    float value(float a, float b);

private:
    std::uint64_t below(std::uint64_t n);  // uniform in [0, n)
    std::mt19937_64 engine_;
};

} // namespace host
