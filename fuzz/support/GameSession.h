#pragma once
// What the profile fuzz targets do with a profile: start the game on it and
// go through the screens that read it (menu, shop, board purchase, settings,
// the start of a run), pressing their buttons the way a player does.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/ui/UISystem.h"

namespace fuzzsupport {

/// A folder of this process's own under the temporary folder, for profile files.
inline const std::filesystem::path& workFolder() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sprintline-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

/// Removes the profile and the files SQLite keeps beside it.
inline void removeProfile(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
    // A damaged profile is moved aside next to it: take those too.
    for (const auto& entry : std::filesystem::directory_iterator(workFolder(), ec)) std::filesystem::remove_all(entry.path(), ec);
}

inline void tap(host::Engine& e, const char* name) {
    const auto rect = ui::findActiveElement(e.scene(), name);
    if (!rect) return;
    e.input().pointerDown(rect->center());
    e.frame(1.0 / 30);
    e.input().pointerUp(rect->center());
    e.frame(1.0 / 30);
}

/// Plays the screens that read the profile on the game opened at `path`.
inline void playOn(const std::string& path) {
    app::GameConfig config;
    config.seed = 1;
    config.profilePath = path;
    std::unique_ptr<host::Engine> engine;
    try {
        engine = app::makeGame(config);
    } catch (const std::exception&) {
        return;  // a profile that cannot be opened or made is reported, not played
    }
    engine->log().echo = false;
    for (int k = 0; k < 110; ++k) engine->frame(0.1);  // through the loading screen (a step a frame at least)
    for (const char* name : {"onpenshop", "imgjetpack", "BuyitemJetpack", "ClicBuyHoverboardInShop", "CloseShop",
                             "openbuyvan", "clicthebtnbuyvan", "closebuyvan", "cliconthesetting", "changesound",
                             "musicup", "closeonthesetting", "btnplay"})
        tap(*engine, name);
    for (int k = 0; k < 90; ++k) engine->frame(1.0 / 30);
}

} // namespace fuzzsupport
