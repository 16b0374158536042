/*
 * Condenses a run's samples into percentiles and one JSON object, each percentile sorting its own
 * copy so the recorded order stays intact.
 */
#include "platform/render/RunStats.h"

#include <algorithm>
#include <cmath>

#include "platform/Json.h"

namespace host {

double RunStats::percentile(std::vector<double> s, double p) {
    if (s.empty()) return 0;
    std::sort(s.begin(), s.end());
    // Nearest rank, counted from one: with 10 samples, p 0.95 gives 9.5, rounded up to rank 10,
    // index 9.
    const double rank = std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(s.size()));
    // Rank 0 (p of 0) takes the smallest sample; subtracting one would wrap the unsigned index.
    const std::size_t i = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return s[std::min(i, s.size() - 1)];
}

std::string RunStats::json() const {
    auto ms = [](double v) { return host::Json(std::round(v * 1000) / 1000); };
    const std::vector<double> calls(drawCalls.begin(), drawCalls.end());
    host::Json::Members m{
        {"frames", host::Json(static_cast<unsigned long long>(frameMs.size()))},
        {"p50_ms", ms(percentile(frameMs, 0.50))},
        {"p95_ms", ms(percentile(frameMs, 0.95))},
        {"p99_ms", ms(percentile(frameMs, 0.99))},
        {"max_ms", ms(percentile(frameMs, 1.0))},
        {"draw_calls_p50", host::Json(percentile(calls, 0.5))},
        {"first_frame_ms", ms(firstFrameMs)},
        {"renderer", host::Json(renderer)},
    };
    return host::Json(std::move(m)).dump();
}

} // namespace host
