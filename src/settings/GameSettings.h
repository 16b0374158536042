#pragma once
#include <array>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/render/DisplaySettings.h"

class LargeText;

/// The player's display and comfort settings, kept in the profile. Every read
/// goes to the store; a value that is text or out of range reads as its
/// default, which is written back with a log line so that it is said once.
/// What a setting changes is pushed out at once: the window's display
/// settings, the HUD's text size, the colour-safe marks on the track. Reduced
/// motion is read where the camera moves.
class GameSettings : public host::Component {
public:
    static inline host::ClassValue<host::Ref<GameSettings>> settings;
    /// The colour-safe marks are showing (what `apply` last pushed).
    static inline host::ClassValue<bool> colourMarksShown{false};

    enum class Setting : std::uint8_t { Fullscreen, Vsync, RenderScale, Shadows, ReducedMotion, ColourSafe, LargeHud, Count };
    struct Info {
        Setting setting;
        const char* key;    ///< profile key
        const char* probe;  ///< `settings.<probe>`
        int lo, hi, fallback;
    };
    static const std::array<Info, static_cast<std::size_t>(Setting::Count)>& all();
    static const Info& info(Setting s);

    /// The stored value (the fullscreen one: what the window shows, when a window does).
    static int get(Setting s);
    static bool on(Setting s) { return get(s) != 0; }
    static constexpr int kScaleStep = 10;  ///< percent per press

    host::Ref<host::DisplaySettings> display;
    host::Ref<LargeText> hud;  ///< the HUD's text, made larger

    void onCreate() override;
    void start() override;
    /// Stores `value` (held to the setting's range) and applies it.
    void set(Setting s, int value);
    void toggle(Setting s) { set(s, on(s) ? 0 : 1); }
    /// The render scale up or down by steps of kScaleStep percent.
    void stepRenderScale(int steps) { set(Setting::RenderScale, get(Setting::RenderScale) + steps * kScaleStep); }
    /// Pushes every setting to what shows it.
    void apply();
};
