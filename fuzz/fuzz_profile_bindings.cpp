// Any texts (or numbers) under the profile's key binding keys, read as the
// game reads them at start-up: what it takes must still give every key or
// button to one action at most, and name only codes it can show; saving and
// reading back gives the same bindings.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/Bindings.h"
#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Engine engine;  // the load's log lines go to it
    engine.log().echo = false;
    host::Engine::Scope scope(engine);
    auto store = host::SqliteStore::memory();
    FuzzedDataProvider in(data, size);
    for (const auto& a : host::actions())
        for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad}) {
            if (in.remaining_bytes() == 0) break;
            const std::string key = host::Bindings::storeKey(a.key, d);
            switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: break;  // left out
            case 1: store->setInt(key, in.ConsumeIntegral<std::int32_t>()); break;
            default: store->setString(key, in.ConsumeRandomLengthString(48)); break;
            }
        }
    host::Bindings b;
    b.load(*store);
    for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad}) {
        std::set<int> seen;
        for (const auto& a : host::actions())
            for (int code : b.codes(a.key, d)) {
                if (code < 0) continue;
                if (!seen.insert(code).second) std::abort();           // one code, two actions
                if (host::inputName(d, code).empty()) std::abort();    // a code nothing can show
                if (b.actionFor(d, code) != a.key) std::abort();
            }
    }
    b.save(*store);
    host::Bindings again;
    again.load(*store);
    for (const auto& a : host::actions())
        for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad})
            if (again.codes(a.key, d) != b.codes(a.key, d)) std::abort();
    return 0;
}
