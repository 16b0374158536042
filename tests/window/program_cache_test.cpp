// Linked shader programs kept between starts: found again, and built anew
// from source when the kept file is damaged or not one the driver takes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TestDisplay.h"
#include "platform/backends/GlProgram.h"
#include "platform/backends/ProgramCache.h"

namespace fs = std::filesystem;
using backends::ProgramCache;

namespace {

// GLSL ES requires #version on the very first line, so the raw string has no line break before it.
// Both sources use their uniform in an output; a linker may drop an unused one, and usable() would
// then not find it.
const char* kVertex = R"(#version 300 es
uniform vec2 uShift;
void main() { gl_Position = vec4(uShift, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = uColor; }
)";

// A hidden window with a GL ES 3 context, current while this lives.
struct Context {
    // Both stay null when a step of the constructor fails, so the destructor can tell what there
    // is to undo and the test can check gl.
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Context() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The attributes have to be set before the window is created, as SDL uses them to pick its
        // pixel format and later the context version.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("programs", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
    }
    ~Context() {
        // The context goes before the window it was made for, and the video subsystem last.
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// A file that cannot be opened gives an empty vector.
std::vector<char> read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& f, const std::vector<char>& bytes) {
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A program that links and has the uniforms of the sources above.
bool usable(GLuint p) {
    // ok stays 0 for program 0. The uniforms are asked for only after a good link, since asking an
    // unlinked program raises a GL error, which would disturb the glGetError check in the test.
    GLint ok = 0;
    if (p) glGetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok && glGetUniformLocation(p, "uShift") >= 0 && glGetUniformLocation(p, "uColor") >= 0;
}

// 64-bit FNV-1a: xor in a byte, then multiply, wrapping on overflow. The cast to unsigned char
// matters, because a negative char would be sign-extended and change the upper bits too.
std::uint64_t checksum(const char* p, std::size_t n) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    return h;
}

} // namespace

TEST(ProgramCache, ASecondLinkLoadsTheKeptProgramAndADamagedOneIsBuiltAgain) {
    std::string why;
    if (!TestDisplay::available(why)) GTEST_SKIP() << why;
    Context context;
    ASSERT_NE(context.gl, nullptr) << SDL_GetError();
    const fs::path folder = fs::path(testing::TempDir()) / (std::to_string(getpid()) + "-programs");
    // A file left by an earlier process with the same id would turn the first link into a hit.
    fs::remove_all(folder);
    ProgramCache cache(folder.string());
    // linkProgram gets no cache as an argument and works with the current one, so this must come
    // before the first link. The pointer is cleared at the end of the test, before the cache goes
    // out of scope.
    ProgramCache::setCurrent(&cache);
    const fs::path file = folder / cache.keyFor(kVertex, kFragment);

    // The first link finds nothing and writes the file; the second, with the same sources, is
    // answered from it and raises hits to 1.
    const GLuint built = backends::linkProgram(kVertex, kFragment, "test");
    EXPECT_TRUE(usable(built));
    EXPECT_EQ(cache.hits(), 0u);
    ASSERT_TRUE(fs::exists(file)) << "the linked program is kept";
    const GLuint loaded = backends::linkProgram(kVertex, kFragment, "test");
    EXPECT_TRUE(usable(loaded));
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_NE(cache.keyFor(kVertex, "#version 300 es\nvoid main() {}\n"), file.filename().string())
        << "another source, another file";
    const std::vector<char> good = read(file);
    // The damage functions below index from offset 24 and from 7 bytes before the end, which needs
    // a file longer than that.
    ASSERT_GT(good.size(), 32u);

    // damage takes its bytes by value, so each case starts from an undamaged copy of the good
    // file.
    const struct {
        const char* what;
        std::function<std::vector<char>(std::vector<char>)> damage;
    } cases[] = {
        {"cut short", [](std::vector<char> b) { b.resize(b.size() / 2); return b; }},
        {"a byte of the binary changed", [](std::vector<char> b) { b[b.size() - 7] ^= 0x5a; return b; }},
        {"empty", [](std::vector<char>) { return std::vector<char>(); }},
        {"not a kept program", [](std::vector<char> b) { std::memset(b.data(), 'x', b.size()); return b; }},
        // Whole and checked, but nothing the driver can load (a driver update
        // that kept its version string would look like this).
        {"a binary the driver refuses", [](std::vector<char> b) {
             // The 8-byte checksum sits at offset 16 and covers what follows from offset 24. The
             // payload is overwritten first, byte 24 with 24 * 31 = 744, which is 232 modulo 256,
             // and the sum is taken afterwards so that it matches. The first 16 bytes stay as they
             // were.
             for (std::size_t i = 24; i < b.size(); ++i) b[i] = static_cast<char>(i * 31);
             const std::uint64_t sum = checksum(b.data() + 24, b.size() - 24);
             std::memcpy(b.data() + 16, &sum, sizeof sum);
             return b;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(file, c.damage(good));
        // The counters keep growing over the cases, so each is compared with its value at the
        // start of the case.
        const unsigned hits = cache.hits(), refused = cache.refused();
        EXPECT_TRUE(usable(backends::linkProgram(kVertex, kFragment, "test")));
        EXPECT_EQ(cache.hits(), hits);
        EXPECT_EQ(cache.refused(), refused + 1);
        // Refusing a binary must not leave a GL error behind for whoever calls glGetError next.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Built from source and kept again: the next start finds it.
        EXPECT_TRUE(usable(backends::linkProgram(kVertex, kFragment, "test")));
        EXPECT_EQ(cache.hits(), hits + 1);
    }
    ProgramCache::setCurrent(nullptr);
    fs::remove_all(folder);
}
