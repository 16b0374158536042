#pragma once
#include <array>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "settings/GameSettings.h"

/// The settings panel's three pages (sound, display, controls) behind their
/// tabs; the panel opens on the sound page.
class SettingsPages : public host::Component {
public:
    static constexpr int kPages = 3;
    std::array<host::Ref<host::GameObject>, kPages> pages;
    std::array<host::Ref<ui::Button>, kPages> tabs;  ///< the shown page's tab is lit
    std::array<host::Ref<ui::Text>, kPages> captions;  ///< dark on the lit tab

    void onEnable() override { show(0); }
    void show(int page);
    void showSound() { show(0); }
    void showDisplay() { show(1); }
    void showControls() { show(2); }
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

/// The display page: a button per setting that switches it (the render scale
/// steps down and up), each showing the setting's stored value.
class DisplayToggles : public host::Component {
public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(GameSettings::Setting::Count);
    /// Each setting's value label ("ON", "OFF", "70%"), by Setting.
    std::array<host::Ref<ui::Text>, kCount> values;

    void onEnable() override { refresh(); }
    void refresh();

    void toggleFullscreen() { toggle(GameSettings::Setting::Fullscreen); }
    void toggleVsync() { toggle(GameSettings::Setting::Vsync); }
    void toggleShadows() { toggle(GameSettings::Setting::Shadows); }
    void toggleReducedMotion() { toggle(GameSettings::Setting::ReducedMotion); }
    void toggleColourSafe() { toggle(GameSettings::Setting::ColourSafe); }
    void toggleLargeHud() { toggle(GameSettings::Setting::LargeHud); }
    void scaleDown() { stepScale(-1); }
    void scaleUp() { stepScale(1); }

private:
    void toggle(GameSettings::Setting s);
    void stepScale(int steps);
};
