/*
 * Moves the window's size, position and fullscreen state between the profile store and a
 * WindowPlacement. Loading checks each integer against its range and falls back to the caller's
 * default; saving checks nothing and flushes once after the last key, so a bad value shows up only
 * at the next load.
 */
#include "platform/backends/WindowPlacement.h"

#include "platform/Log.h"
#include "platform/Store.h"

namespace backends {
namespace {

// The stored integer at `key` when it lies in lo..hi; otherwise `fallback`,
// logged unless the key is simply missing.
int readInt(host::Store& store, const char* key, int lo, int hi, int fallback, bool& found) {
    found = false;
    if (!store.hasKey(key)) return fallback;
    const bool text = store.isText(key);
    // The 0 only stands in for text; the test below must check `text` first, since 0 is a valid
    // fullscreen value.
    const int v = text ? 0 : store.getInt(key);
    if (text || v < lo || v > hi) {
        std::string held = text ? store.getString(key) : std::to_string(v);
        if (text) held = std::string(1, '\'').append(held).append(1, '\'');
        host::log(std::string("profile: ") + key + " holds " + held +
                  ", not a value from " + std::to_string(lo) + " to " + std::to_string(hi) + "; using " +
                  std::to_string(fallback));
        return fallback;
    }
    found = true;
    return v;
}

} // namespace

WindowPlacement loadPlacement(host::Store& store, const WindowPlacement& defaults) {
    WindowPlacement p = defaults;
    bool found = false, foundX = false, foundY = false;
    p.width = readInt(store, kWindowWidthKey, 1, 16384, defaults.width, found);
    p.height = readInt(store, kWindowHeightKey, 1, 16384, defaults.height, found);
    p.fullscreen = readInt(store, kWindowFullscreenKey, 0, 1, defaults.fullscreen ? 1 : 0, found) != 0;
    const int x = readInt(store, kWindowXKey, -32768, 32767, defaults.x, foundX);
    const int y = readInt(store, kWindowYKey, -32768, 32767, defaults.y, foundY);
    // With x stored as 200 and y missing, foundY is false and both coordinates stay at the
    // defaults.
    if (foundX && foundY) {
        p.hasPosition = true;
        p.x = x;
        p.y = y;
    }
    return p;
}

void savePlacement(host::Store& store, const WindowPlacement& p) {
    store.setInt(kWindowWidthKey, p.width);
    store.setInt(kWindowHeightKey, p.height);
    store.setInt(kWindowFullscreenKey, p.fullscreen ? 1 : 0);
    // Without a position the old keys stay untouched, so a pair saved earlier is still loaded next
    // time.
    if (p.hasPosition) {
        store.setInt(kWindowXKey, p.x);
        store.setInt(kWindowYKey, p.y);
    }
    store.flush();
}

} // namespace backends
