/*
 * Checks the frame time percentiles and the one-line JSON report built from a run's figures, by
 * parsing it back.
 */
#include <gtest/gtest.h>

#include "platform/Json.h"
#include "platform/render/RunStats.h"

using host::RunStats;

TEST(RunStatsReport, PercentilesAndTheJsonLine) {
    std::vector<double> ms;
    // Fed in falling order, so percentile must not rely on sorted input; the 95th of 1 to 100 is
    // then 95.
    for (int i = 100; i >= 1; --i) ms.push_back(i);
    EXPECT_EQ(RunStats::percentile(ms, 0.5), 50);
    EXPECT_EQ(RunStats::percentile(ms, 0.95), 95);
    EXPECT_EQ(RunStats::percentile(ms, 1), 100);
    EXPECT_EQ(RunStats::percentile({7}, 0.99), 7);
    EXPECT_EQ(RunStats::percentile({}, 0.5), 0);

    RunStats s;
    s.frameMs = {4, 5, 6, 30};
    s.drawCalls = {9, 12, 12, 12};
    s.renderer = "llvmpipe \"x\"";
    s.firstFrameMs = 212.3456;
    host::Json j;
    ASSERT_TRUE(host::Json::parse(s.json(), j)) << s.json();
    const char* keys[] = {"frames", "p50_ms", "p95_ms", "p99_ms", "max_ms", "draw_calls_p50", "first_frame_ms", "renderer"};
    ASSERT_EQ(j.asObject().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(j.asObject()[i].first, keys[i]);
    EXPECT_EQ(j["frames"].asNumber(), 4);
    // The second smallest of four, a frame time that occurred, not the mean of 5 and 6.
    EXPECT_EQ(j["p50_ms"].asNumber(), 5);
    EXPECT_EQ(j["max_ms"].asNumber(), 30);
    EXPECT_EQ(j["draw_calls_p50"].asNumber(), 12);
    // Rounded to three decimals.
    EXPECT_EQ(j["first_frame_ms"].asNumber(), 212.346);
    EXPECT_EQ(j["renderer"].asString(), "llvmpipe \"x\"");
    EXPECT_EQ(s.json().find('\n'), std::string::npos);
}
