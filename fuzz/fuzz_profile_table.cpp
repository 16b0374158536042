// A valid profile whose table holds anything SQLite lets it hold: the game's
// keys and others, with integers of any width, reals, texts, blobs and nulls in
// either value column, whatever the row's kind says. The game must start on it
// and play its screens.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Bindings.h"
#include "platform/store/SqliteStore.h"
#include "support/GameSession.h"

namespace {

std::vector<std::string> knownKeys;

// Binds the next value the input gives, of any of SQLite's types.
void bindAny(FuzzedDataProvider& in, sqlite3_stmt* st, int column) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: sqlite3_bind_null(st, column); break;
    case 1: sqlite3_bind_int64(st, column, in.ConsumeIntegral<std::int64_t>()); break;
    case 2: sqlite3_bind_int(st, column, in.ConsumeIntegralInRange(-3, 1000)); break;
    case 3: sqlite3_bind_double(st, column, in.ConsumeFloatingPoint<double>()); break;
    case 4: {
        const std::string t = in.ConsumeRandomLengthString(64);
        sqlite3_bind_text(st, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const std::string b = in.ConsumeRandomLengthString(16);
        sqlite3_bind_blob(st, column, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The keys a new profile gets, and the key bindings' keys.
    const std::string path = (fuzzsupport::workFolder() / "keys.sqlite").string();
    {
        app::GameConfig config;
        config.profilePath = path;
        auto engine = app::makeGame(config);
        engine->log().echo = false;
        engine->frame(1.0 / 60);
        knownKeys = engine->store().keys();
    }
    fuzzsupport::removeProfile(path);
    for (const auto& a : host::actions())
        for (host::Device d : {host::Device::Keyboard, host::Device::Gamepad})
            knownKeys.push_back(host::Bindings::storeKey(a.key, d));
    for (const char* k : {"hd", "alowgetcoin", "volumemusic", "volumeeffects"}) knownKeys.push_back(k);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzsupport::workFolder() / "profile.sqlite").string();
    {
        std::string error, message;
        if (!host::SqliteStore::open(path, error, message)) std::abort();  // a fresh valid profile
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO profile (key, kind, ivalue, tvalue) VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    FuzzedDataProvider in(data, size);
    for (int rows = 0; rows < 64 && in.remaining_bytes() > 0; ++rows) {
        const std::string key = in.ConsumeBool() ? knownKeys[in.ConsumeIntegralInRange<std::size_t>(0, knownKeys.size() - 1)]
                                                 : in.ConsumeRandomLengthString(24);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, in.ConsumeBool() ? "int" : "text", -1, SQLITE_STATIC);
        bindAny(in, st, 3);
        bindAny(in, st, 4);
        sqlite3_step(st);  // a row SQLite refuses (a null key) is simply not there
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    fuzzsupport::playOn(path);
    fuzzsupport::removeProfile(path);
    return 0;
}
