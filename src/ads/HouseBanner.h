#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

/// What the local advertising package shows where a banner goes: a small
/// strip of our own game's tips, on the main menu only (never over a run or a
/// panel), closed for the session with its close button.
class HouseBanner : public host::Component {
public:
    static constexpr double kTipSeconds = 8;  ///< real seconds each tip shows
    static inline host::ClassValue<host::Ref<HouseBanner>> instance;
    static inline host::ClassValue<bool> dismissed{false};  ///< closed by the player; stays closed till the game ends

    host::Ref<host::GameObject> strip;
    host::Ref<ui::Text> tip;

    static const std::vector<std::string>& tips();
    void start() override { instance = this; }
    void update() override;
    /// The close button.
    void Dismiss();
    bool shown() const { return strip && strip->activeSelf(); }
};
