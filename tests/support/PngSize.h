#pragma once
#include <cstdint>
#include <string>

/// The size a PNG file's header gives; false when `bytes` is not a PNG.
inline bool pngSize(const std::string& bytes, int& width, int& height) {
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(v);
    };
    width = be32(16);
    height = be32(20);
    return true;
}
