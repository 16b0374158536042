#include "settings/GameSettings.h"

#include <algorithm>
#include <string>

#include "settings/ColourMark.h"
#include "settings/LargeText.h"

namespace {

using Setting = GameSettings::Setting;

// The fullscreen switch shares the window's own key, which the window writes
// when it closes; the rest are the settings' own.
constexpr std::array<GameSettings::Info, static_cast<std::size_t>(Setting::Count)> kSettings{{
    {Setting::Fullscreen, "windowfullscreen", "fullscreen", 0, 1, 0},
    {Setting::Vsync, "vsync", "vsync", 0, 1, 1},
    {Setting::RenderScale, "renderscale", "renderscale", 50, 100, 100},
    {Setting::Shadows, "shadows", "shadows", 0, 1, 1},
    {Setting::ReducedMotion, "reducedmotion", "reducedmotion", 0, 1, 0},
    {Setting::ColourSafe, "colourblind", "colourblind", 0, 1, 0},
    {Setting::LargeHud, "largehud", "largehud", 0, 1, 0},
}};

constexpr float kLargeHud = 1.35f;

} // namespace

const std::array<GameSettings::Info, static_cast<std::size_t>(Setting::Count)>& GameSettings::all() { return kSettings; }

const GameSettings::Info& GameSettings::info(Setting s) { return kSettings[static_cast<std::size_t>(s)]; }

int GameSettings::get(Setting s) {
    const Info& i = info(s);
    if (s == Setting::Fullscreen)
        if (GameSettings* g = settings.get(); g && g->display) return g->display->fullscreen ? 1 : 0;
    host::Engine& e = host::engine();
    if (!e.hasStore() || !e.store().hasKey(i.key)) return i.fallback;
    host::Store& store = e.store();
    const bool text = store.isText(i.key);
    const int v = text ? 0 : store.getInt(i.key);
    if (!text && v >= i.lo && v <= i.hi) return v;
    host::log("profile: ", i.key, " holds ", text ? "'" + store.getString(i.key) + "'" : std::to_string(v),
              ", not a value from ", i.lo, " to ", i.hi, "; using ", i.fallback);
    store.setInt(i.key, i.fallback);
    store.flush();
    return i.fallback;
}

void GameSettings::onCreate() {
    settings = this;
    // Track objects cloned before the first frame show their marks as stored.
    colourMarksShown = on(Setting::ColourSafe);
}

void GameSettings::start() {
    // A headless run shows the stored switch; a window tells what it shows instead.
    if (display) {
        host::Store& store = host::store();
        const char* key = info(Setting::Fullscreen).key;
        display->fullscreen = store.hasKey(key) && !store.isText(key) && store.getInt(key) == 1;
    }
    apply();
}

void GameSettings::set(Setting s, int value) {
    const Info& i = info(s);
    value = std::clamp(value, i.lo, i.hi);
    host::Store& store = host::store();
    store.setInt(i.key, value);
    store.flush();
    if (s == Setting::Fullscreen && display) display->fullscreen = value != 0;
    apply();
}

void GameSettings::apply() {
    if (host::DisplaySettings* d = display.get()) {
        // The window owns the fullscreen state: it tells `display` what it shows.
        d->vsync = on(Setting::Vsync);
        d->renderScale = static_cast<float>(get(Setting::RenderScale)) / 100.0f;
        d->shadows = on(Setting::Shadows);
    }
    if (LargeText* t = hud.get()) t->setFactor(on(Setting::LargeHud) ? kLargeHud : 1.0f);
    colourMarksShown = on(Setting::ColourSafe);
    for (ColourMark* m : ColourMark::all()) m->show(colourMarksShown);
}
