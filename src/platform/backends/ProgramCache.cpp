/*
 * Stores linked GL programs on disk and loads them back, under names that keyFor derives from the
 * driver strings read at construction and the two shader sources. A load that returns 0 tells the
 * caller to build the program itself, after which store can write it under the same key. Both
 * directions share one file layout, a fixed header followed by the driver's binary, and load
 * checks the header before the driver sees the bytes.
 */
#include "platform/backends/ProgramCache.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace backends {

namespace fs = std::filesystem;

namespace {

// Not owned: whoever sets it must clear it before the cache is destroyed.
ProgramCache* gCurrent = nullptr;

// Passing an earlier result as `h` continues that hash, so several pieces can be hashed as if they
// were one run of bytes.
std::uint64_t fnv1a(const void* data, std::size_t n, std::uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Each text with its terminating zero, so that moving a character from one
// to the next changes the hash.
std::uint64_t fnv1aText(std::string_view s, std::uint64_t h) {
    // The one byte hashed from "" is its terminating zero.
    return fnv1a("", 1, fnv1a(s.data(), s.size(), h));
}

// glGetString gives null on an error, and building a std::string from null is undefined, so null
// becomes empty text.
std::string glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// The file: magic, format, length and checksum of the binary, then the binary.
constexpr char kMagic[4] = {'S', 'L', 'P', 'B'};
// Written and read as raw memory, so the field order and sizes are the file format. `pad` fills
// the gap before the 8-byte checksum explicitly, keeping every byte of the header set.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint32_t length;
    std::uint32_t pad;
    std::uint64_t checksum;
};

} // namespace

ProgramCache::ProgramCache(std::string folder)
    : folder_(std::move(folder)), driver_(glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' + glString(GL_VERSION)) {}

std::string ProgramCache::defaultFolder() {
    // A relative path is passed over, since it would depend on the directory the program was
    // started from.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && x[0] == '/') return std::string(x) + "/sprintline/shaders";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.cache/sprintline/shaders";
}

ProgramCache* ProgramCache::current() { return gCurrent; }
void ProgramCache::setCurrent(ProgramCache* cache) { gCurrent = cache; }

std::string ProgramCache::keyFor(const char* vertexSource, const char* fragmentSource) const {
    // The order driver, vertex, fragment is part of the key; changing it would orphan every stored
    // file.
    const std::uint64_t h = fnv1aText(fragmentSource, fnv1aText(vertexSource, fnv1aText(driver_, 14695981039346656037ull)));
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return name;
}

// A file that cannot be opened is a plain miss and counts as neither hit nor refusal. The caller
// owns the program returned.
GLuint ProgramCache::load(const std::string& key) {
    const fs::path file = fs::path(folder_) / key;
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    Header h{};
    bool sound = bytes.size() >= sizeof h;
    if (sound) {
        std::memcpy(&h, bytes.data(), sizeof h);
        // The length is compared before the checksum runs, so a wrong length cannot make the hash
        // read past the buffer. A 1024-byte file must state 1000, as the header takes 24.
        sound = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.length == bytes.size() - sizeof h &&
                fnv1a(bytes.data() + sizeof h, h.length) == h.checksum;
    }
    GLuint p = 0;
    if (sound) {
        p = glCreateProgram();
        glProgramBinary(p, h.format, bytes.data() + sizeof h, static_cast<GLsizei>(h.length));
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(p);
            p = 0;
        }
    }
    // Drivers report a refused binary as a GL error too; leave none behind.
    while (glGetError() != GL_NO_ERROR) {}
    if (!p) {
        ++refused_;
        std::error_code ec;
        // The error code form does not throw, so a file that cannot be removed is simply tried
        // again at the next load.
        fs::remove(file, ec);
        return 0;
    }
    ++hits_;
    return p;
}

void ProgramCache::store(const std::string& key, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A driver that offers no binary for this program reports zero, and nothing is stored.
    if (length <= 0) return;
    std::vector<char> bytes(sizeof(Header) + static_cast<std::size_t>(length));
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof h);
    if (written <= 0) return;
    h.format = format;
    h.length = static_cast<std::uint32_t>(written);
    h.checksum = fnv1a(bytes.data() + sizeof h, h.length);
    std::memcpy(bytes.data(), &h, sizeof h);
    // The driver may write fewer bytes than it announced. Announced 1000 and written 900, the file
    // shrinks to 924 bytes, which is what load's length check expects.
    bytes.resize(sizeof h + h.length);

    std::error_code ec;
    // A failure here is not tested, because opening the file below then fails and returns.
    fs::create_directories(folder_, ec);
    // Written beside and renamed: a reader never sees half a file.
    const fs::path file = fs::path(folder_) / key;
    // The process id keeps two running copies of the program from writing to the same temporary
    // file.
    const fs::path part = fs::path(folder_) / (key + "." + std::to_string(::getpid()) + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    // The stream's scope has ended, so the file is flushed and closed before it takes its final
    // name, replacing any older one.
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
}

} // namespace backends
