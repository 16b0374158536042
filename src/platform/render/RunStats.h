#pragma once
// Frame timings and draw calls of a window run, and the one JSON line that
// --stats prints at exit.
#include <string>
#include <vector>

namespace host {

struct RunStats {
    std::vector<double> frameMs;  ///< work per frame, without the wait for the next frame's turn
    std::vector<int> drawCalls;   ///< per frame, scene and UI together
    std::string renderer;         ///< GL_RENDERER
    double firstFrameMs = 0;      ///< from the program's start to the first frame on screen

    /// The value below which `p` (0..1) of the samples lie (nearest rank); 0 when empty.
    static double percentile(std::vector<double> samples, double p);
    /// {"frames": N, "p50_ms": .., "p95_ms": .., "p99_ms": .., "max_ms": .., "draw_calls_p50": .., "first_frame_ms": .., "renderer": ".."}
    std::string json() const;
};

} // namespace host
