#pragma once
// One frame of an engine drawn in a window and read back, for the window tests
// that look at the picture. SPRINTLINE_SHOTS names a folder that keeps them.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backends/WindowApp.h"

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::string path;
    int at(int x, int y, int c) const { return rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c]; }
};

// Draws the engine's moment (time held still) at w x h into `file`; an empty
// shot when the window could not be made.
inline Shot drawShot(host::Engine& engine, int w, int h, const std::string& file) {
    backends::WindowOptions o;
    o.width = w;
    o.height = h;
    o.after = engine.time().unscaledTime();
    const char* keep = std::getenv("SPRINTLINE_SHOTS");
    o.screenshot = keep ? (std::filesystem::path(keep) / file).string()
                        : (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + file)).string();
    Shot s;
    if (backends::runWindow(engine, o) != 0) return s;
    int n = 0;
    if (unsigned char* p = stbi_load(o.screenshot.c_str(), &s.width, &s.height, &n, 3)) {
        s.rgb.assign(p, p + static_cast<std::size_t>(s.width) * s.height * 3);
        stbi_image_free(p);
    }
    s.path = o.screenshot;
    return s;
}

// A test's pictures stay for a look when it failed (their paths are printed)
// or when SPRINTLINE_SHOTS keeps them; otherwise they are removed.
inline void putAwayShots(const std::vector<std::string>& paths, bool failed) {
    for (const std::string& p : paths) {
        if (p.empty()) continue;
        if (failed) std::cout << "kept " << p << "\n";
        else if (!std::getenv("SPRINTLINE_SHOTS")) std::filesystem::remove(p);
    }
}
