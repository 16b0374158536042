/*
 * Shows the panel's state: which page and tab are lit, and the value of each display setting. A
 * toggle or step writes through GameSettings, then refresh rereads every label from there, so a
 * value held to its range appears as it was stored.
 */
#include "settings/SettingsPages.h"

#include <string>

namespace {
constexpr ui::vec4 kLit{1.0f, 0.62f, 0.03f, 1};
constexpr ui::vec4 kUnlit{0.06f, 0.28f, 0.6f, 1};
constexpr ui::vec4 kLitInk{0.03f, 0.02f, 0.0f, 1};
} // namespace

void SettingsPages::show(int page) {
    shown_ = page;
    for (int i = 0; i < kPages; ++i) {
        if (pages[i]) pages[i]->setActive(i == page);
        if (tabs[i]) tabs[i]->color = i == page ? kLit : kUnlit;
        if (captions[i]) captions[i]->color = i == page ? kLitInk : ui::vec4(1);
    }
}

void DisplayToggles::refresh() {
    for (const GameSettings::Info& i : GameSettings::all()) {
        ui::Text* t = values[static_cast<std::size_t>(i.setting)].get();
        if (!t) continue;
        const int v = GameSettings::get(i.setting);
        // An upper limit of 1 marks a switch; everything else prints as a percentage, 70 as "70%".
        t->text = i.hi == 1 ? (v ? "ON" : "OFF") : std::to_string(v) + "%";
    }
}

void DisplayToggles::toggle(GameSettings::Setting s) {
    if (GameSettings* g = GameSettings::settings.get()) g->toggle(s);
    refresh();
}

void DisplayToggles::stepScale(int steps) {
    if (GameSettings* g = GameSettings::settings.get()) g->stepRenderScale(steps);
    refresh();
}
