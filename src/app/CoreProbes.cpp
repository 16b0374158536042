/*
 * Gives named access to the clock, the input device, the run, the power-up flags and the stored
 * profile. Getters read live state each time they are asked. Setters check the JSON value first
 * and return false, with nothing changed, when it has the wrong type or range. The lambdas hold a
 * plain pointer to the engine, so they must not run once it is gone.
 */
#include "app/CoreProbes.h"

#include "flow/UImanager.h"
#include "platform/Engine.h"
#include "runner/Playermuving.h"
#include "runstate/Manageritem.h"

namespace app {
namespace {

// Binds the reference once, at registration, so the bool must keep its address for as long as the
// setter can be called. Anything but a JSON boolean is refused.
host::Probes::Setter setFlag(bool& flag) {
    return [&flag](const host::Json& v) {
        if (!v.isBool()) return false;
        flag = v.asBool();
        return true;
    };
}

// A sane speed is a few tens of units a second; far beyond, a frame's step overflows.
constexpr double kMaxSpeed = 1000;
constexpr double kMaxTimeScale = 100;

} // namespace

void registerCoreProbes(host::Engine& engine) {
    host::Probes& p = engine.probes();
    host::Engine* e = &engine;

    p.add("time.t", [e] { return host::Json(e->time().unscaledTime()); });
    p.add("time.frame", [e] { return host::Json(static_cast<unsigned long long>(e->time().frameCount())); });
    p.add("time.scale", [e] { return host::Json(e->time().timeScale()); },
          [e](const host::Json& v) {
              double d = 0;
              if (!host::numberIn(v, 0, kMaxTimeScale, d)) return false;
              e->time().setTimeScale(static_cast<float>(d));
              return true;
          },
          "0 to 100");

    // The device whose controls the hints show; a script sets it to look at a controller's.
    static constexpr const char* kDevices[] = {"pointer", "keyboard", "gamepad"};
    // The enum value is the index into kDevices, and the setter casts the index back, so the names
    // must stay in the order of InputDevice.
    p.add("input.device", [e] { return host::Json(kDevices[static_cast<int>(e->input().device)]); },
          [e](const host::Json& v) {
              for (int i = 0; i < 3; ++i)
                  if (v.isString() && v.asString() == kDevices[i]) {
                      e->input().device = static_cast<host::InputDevice>(i);
                      return true;
                  }
              return false;
          },
          "pointer, keyboard or gamepad");

    p.add("run.isplay", [] { return host::Json(Playermuving::isplay); }, setFlag(Playermuving::isplay));
    p.add(
        "run.speed", [] { return host::Json(Playermuving::speedmuving); },
        [](const host::Json& v) {
            double d = 0;
            if (!host::numberIn(v, 0, kMaxSpeed, d)) return false;
            Playermuving::speedmuving = static_cast<float>(d);
            return true;
        },
        "0 to 1000");
    // Score and coins have no setter, so a script can read them but not change them.
    p.add("run.score", [] { return host::Json(UImanager::coinmuving); });
    p.add("run.coins", [] { return host::Json(UImanager::coin); });

    const std::pair<const char*, host::ClassValue<bool>*> flags[] = {
        {"giay", &Manageritem::giay},       {"x2coin", &Manageritem::x2coin},
        {"hutcoin", &Manageritem::hutcoin}, {"baycoin", &Manageritem::baycoin},
        {"van", &Manageritem::van},         {"baylongcoin", &Manageritem::baylongcoin},
        {"box", &Manageritem::box},         {"usingbayitembuy", &Manageritem::usingbayitembuy},
    };
    for (const auto& [name, f] : flags) {
        host::ClassValue<bool>* flag = f;  // a lambda cannot capture a structured binding before clang 16
        p.add(std::string("flags.") + name, [flag] { return host::Json(*flag); }, setFlag(*flag));
    }

    // One probe per key present, read fresh each time: the profile is never cached.
    p.addDynamic([e](host::Json::Members& out) {
        // Without a store no entries are added, rather than empty ones. Keys not held as text are
        // read as integers.
        if (!e->hasStore()) return;
        host::Store& s = e->store();
        for (const std::string& key : s.keys())
            out.emplace_back("store." + key, s.isText(key) ? host::Json(s.getString(key)) : host::Json(s.getInt(key)));
    });
}

} // namespace app
