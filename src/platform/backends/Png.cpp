/*
 * Encodes RGBA pixels with stb_image_write, which hands the PNG bytes to put for writing to a C
 * file. Sink carries the file and the first error across those callbacks, and writePng reports it
 * once the file is closed.
 */
#include "platform/backends/Png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace backends {

namespace {
struct Sink {
    std::FILE* file;
    int error = 0;
};
void put(void* context, void* data, int size) {
    auto* sink = static_cast<Sink*>(context);
    // After a failure later chunks are skipped, so the first reason is kept. EIO stands in when
    // errno holds none.
    if (!sink->error && std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
        sink->error = errno ? errno : EIO;
}
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The sizes are widened before multiplying, so the product is not computed in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    Sink sink{std::fopen(path.c_str(), "wb")};
    if (!sink.file) {
        error = std::strerror(errno);
        return false;
    }
    // A full disk shows only when the buffer goes out, at the flush or the close.
    const bool encoded = stbi_write_png_to_func(put, &sink, width, height, 4, rgba.data(), width * 4) != 0;
    if (!sink.error && std::fflush(sink.file) != 0) sink.error = errno;
    // The file is closed even after an error, but an earlier reason wins.
    if (std::fclose(sink.file) != 0 && !sink.error) sink.error = errno;
    if (sink.error) {
        error = std::strerror(sink.error);
        return false;
    }
    if (!encoded) {
        error = "the picture could not be encoded";
        return false;
    }
    return true;
}

} // namespace backends
