// The window's size, position and fullscreen state as the profile keeps them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/backends/WindowPlacement.h"
#include "platform/store/SqliteStore.h"

using backends::WindowPlacement;

// Each damaged value falls back on its own: with the width stored as text and the height as 600,
// the result is 1280 by 600. A position needs both halves, so windowx alone gives none, and
// nothing is logged because no stored value is bad.
TEST(WindowPlacement, StoredValuesComeBackAndDamagedOnesFallBackWithALogLine) {
    const WindowPlacement defaults{1280, 720, false, 0, 0, false};
    const struct Case {
        const char* what;
        std::function<void(host::Store&)> store;
        WindowPlacement want;
        const char* logged;  // part of the log line; empty: nothing logged
    } cases[] = {
        {"nothing stored", [](host::Store&) {}, defaults, ""},
        {"everything stored",
         [](host::Store& s) {
             // Unlike a width or height, a coordinate may be negative: -40 must come back
             // unchanged and without a log line.
             s.setInt("windowwidth", 800), s.setInt("windowheight", 600), s.setInt("windowx", -40), s.setInt("windowy", 30);
             s.setInt("windowfullscreen", 1);
         },
         {800, 600, true, -40, 30, true}, ""},
        {"a width as text", [](host::Store& s) { s.setString("windowwidth", "wide"), s.setInt("windowheight", 600); },
         {1280, 600, false, 0, 0, false}, "profile: windowwidth holds 'wide', not a value from 1 to 16384; using 1280"},
        {"a zero height", [](host::Store& s) { s.setInt("windowheight", 0); }, defaults, "windowheight holds 0"},
        {"a huge width", [](host::Store& s) { s.setInt("windowwidth", 100000); }, defaults, "windowwidth holds 100000"},
        {"fullscreen neither 0 nor 1", [](host::Store& s) { s.setInt("windowfullscreen", 2); }, defaults, "windowfullscreen holds 2"},
        {"half a position", [](host::Store& s) { s.setInt("windowx", 10); }, defaults, ""},
        {"a damaged half of a position", [](host::Store& s) { s.setInt("windowx", 10), s.setString("windowy", "top"); }, defaults,
         "windowy holds 'top'"},
    };
    for (const Case& c : cases) {
        // A new in-memory store for each case keeps the keys of one case from reaching the next.
        auto store = host::SqliteStore::memory();
        c.store(*store);
        // Capture starts after the case has filled its store, so the text compared below comes
        // from loading alone.
        testing::internal::CaptureStderr();
        const WindowPlacement p = backends::loadPlacement(*store, defaults);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p.width, c.want.width) << c.what;
        EXPECT_EQ(p.height, c.want.height) << c.what;
        EXPECT_EQ(p.hasPosition, c.want.hasPosition) << c.what;
        // Without an expected position, x and y are left unchecked.
        if (c.want.hasPosition) {
            EXPECT_EQ(p.x, c.want.x) << c.what;
            EXPECT_EQ(p.y, c.want.y) << c.what;
        }
        EXPECT_EQ(p.fullscreen, c.want.fullscreen) << c.what;
        // An empty string needs its own branch: find("") succeeds in any text, so it could not
        // show that nothing was logged.
        if (*c.logged) EXPECT_NE(err.find(c.logged), std::string::npos) << c.what << ": " << err;
        else EXPECT_EQ(err, "") << c.what;
    }
}

TEST(WindowPlacement, WhatIsSavedLoadsBackTheSame) {
    auto store = host::SqliteStore::memory();
    const WindowPlacement saved{1024, 576, true, 200, -15, true};
    backends::savePlacement(*store, saved);
    // The fallback is a default placement, since passing `saved` would hide a key that
    // savePlacement failed to write.
    const WindowPlacement p = backends::loadPlacement(*store, WindowPlacement{});
    EXPECT_EQ(std::tie(p.width, p.height, p.hasPosition, p.x, p.y, p.fullscreen),
              std::tie(saved.width, saved.height, saved.hasPosition, saved.x, saved.y, saved.fullscreen));
}
