// Any bytes as the profile file: the game must either open it as a profile or
// move it aside and start a fresh one, and then play its screens.
#include <cstdint>
#include <fstream>
#include <string>

#include "support/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzsupport::workFolder() / "profile.sqlite").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzzsupport::playOn(path);
    fuzzsupport::removeProfile(path);
    return 0;
}
