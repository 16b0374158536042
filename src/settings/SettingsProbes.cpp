/*
 * Exposes the settings, the bindings and the controls card as named probes. The settings probes
 * are built from the GameSettings table, so a new entry there gets its own probe, and their writes
 * go through GameSettings::set, which stores and applies them.
 */
#include "settings/SettingsProbes.h"

#include "platform/Bindings.h"
#include "settings/ControlsIntro.h"
#include "settings/GameSettings.h"

using host::Json;
using Setting = GameSettings::Setting;

void registerSettingsProbes() {
    host::Probes& probes = host::probes();
    for (const GameSettings::Info& i : GameSettings::all()) {
        const Setting s = i.setting;
        const bool flag = i.hi == 1;
        // The lambdas take copies of the loop's values because they run after the loop has ended.
        probes.add(
            std::string("settings.") + i.probe,
            [s, flag] { return flag ? Json(GameSettings::on(s)) : Json(GameSettings::get(s)); },
            [s, flag, lo = i.lo, hi = i.hi](const Json& v) {
                GameSettings* g = GameSettings::settings.get();
                double n = 0;
                if (!g) return false;
                // A flag accepts a bool as 1 or 0. Any other value has to pass numberIn with the
                // setting's limits, and a refusal leaves the setting untouched.
                if (flag && v.isBool()) n = v.asBool() ? 1 : 0;
                else if (!host::numberIn(v, lo, hi, n, true)) return false;
                g->set(s, static_cast<int>(n));
                return true;
            },
            flag ? "true or false" : "a whole number from " + std::to_string(i.lo) + " to " + std::to_string(i.hi));
    }
    probes.add("controls.open", [] {
        ControlsIntro* c = ControlsIntro::intro.get();
        return Json(c && c->open());
    });
    probes.add("controls.device", [] {
        // Indexed by the value of device(), so the order here has to follow that enum.
        static constexpr const char* kNames[] = {"keyboard", "pointer", "gamepad"};
        ControlsIntro* c = ControlsIntro::intro.get();
        return c ? Json(kNames[static_cast<int>(c->device())]) : Json();
    });
    host::Engine* e = &host::engine();
    for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad})
        probes.add(d == host::Device::Keyboard ? "settings.keys" : "settings.pad", [e, d] {
            Json::Members o;
            for (const host::ActionInfo& a : host::actions()) o.emplace_back(a.id, Json(e->bindings().describe(a.key, d)));
            return Json(std::move(o));
        });
}
